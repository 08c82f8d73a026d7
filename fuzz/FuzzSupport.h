#pragma once

// What the harnesses share: a private temporary folder and settings store for the whole run, a
// file written from the input, and a loud stop when a property does not hold.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Sets up the environment once (offscreen platform, settings store and XDG folders in a private
// temporary folder) and answers that folder.
QString Folder();

// Writes the bytes to a file of that name in Folder() and answers its path.
QString WriteFile(const QString &name, const QByteArray &bytes);

QByteArray Bytes(const uint8_t *data, size_t size);

// Reports a broken property and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Broken(const char *what, const QString &detail = QString());

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            fuzz::Broken(#condition, detail);                                                      \
    } while (false)
