// The PE icon reader on any bytes: every group and picture it finds is decoded without a fault.

#include "FuzzSupport.h"

#include "platform/PeIcons.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QGuiApplication *app = [] {
        fuzz::Folder();
        static int argc = 1;
        static char name[] = "fuzz_peicons";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    const QByteArray bytes = fuzz::Bytes(data, size);
    const TPeIcons icons(bytes);
    for (int i = 0; i < icons.Count() && i < 8; ++i) {
        for (const int size : {16, 32}) {
            const QImage image = icons.Image(i, size);
            FUZZ_CHECK(image.isNull() || (image.width() == size && image.height() == size),
                       QString::number(i));
        }
    }
    (void)TPeIcons::DecodeIconResource(bytes);
    return 0;
}
