#include "settings/Scrambler.h"

#include <vector>

namespace {

// The constants shared by every program that reads the stored secrets. Changing any of them
// makes the secrets already stored unreadable.
constexpr quint32 SeedModulus = 97;        // the length is reduced modulo this ...
constexpr quint32 SeedScale = 0x00A5A5A5;  // ... scaled by this ...
constexpr quint32 SeedOffset = 0x01234567; // ... and offset by this to a 31-bit seed
constexpr int Rotation = 3;                // bits each byte is rotated left
constexpr quint8 Mask = 0x5A;              // exclusive-or mask
constexpr quint32 SubtrahendBound = 64;    // the subtracted numbers lie in 0..63

// A 32-bit linear congruential generator of full period, so every position is drawn in time.
class Generator
{
public:
    explicit Generator(int length)
        : m_state((quint32(length) % SeedModulus * SeedScale + SeedOffset) & 0x7FFFFFFFu)
    {
    }
    quint32 Random(quint32 bound)
    {
        m_state = m_state * 0x08088405u + 1u;
        return quint32((quint64(m_state) * bound) >> 32);
    }

private:
    quint32 m_state;
};

quint8 RotateLeft(quint8 b, int n)
{
    return quint8((b << n) | (b >> (8 - n)));
}

quint8 RotateRight(quint8 b, int n)
{
    return quint8((b >> n) | (b << (8 - n)));
}

// Draws, for each byte in turn, its position in the output and the number subtracted from it.
template<typename Step> void Walk(int length, Step step)
{
    Generator generator(length);
    std::vector<bool> used(size_t(length), false);
    for (int i = 0; i < length; ++i) {
        quint32 position = 0;
        do {
            position = generator.Random(quint32(length));
        } while (used[position]);
        used[position] = true;
        step(i, int(position), quint8(generator.Random(SubtrahendBound)));
    }
}

} // namespace

QByteArray Scramble(const QByteArray &plain)
{
    QByteArray out(plain.size(), '\0');
    Walk(int(plain.size()), [&](int i, int position, quint8 subtrahend) {
        const quint8 b = quint8(RotateLeft(quint8(plain[i]), Rotation) ^ Mask);
        out[position] = char(quint8(b - subtrahend));
    });
    return out;
}

QByteArray Unscramble(const QByteArray &scrambled)
{
    QByteArray out(scrambled.size(), '\0');
    Walk(int(scrambled.size()), [&](int i, int position, quint8 subtrahend) {
        const quint8 b = quint8(quint8(scrambled[position]) + subtrahend);
        out[i] = char(RotateRight(quint8(b ^ Mask), Rotation));
    });
    return out;
}
