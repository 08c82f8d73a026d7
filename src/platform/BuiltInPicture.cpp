/*
 * Loads a picture as an image or a pixmap; a failed read gives a null one.
 */
#include "platform/BuiltInPicture.h"

#include <QImageReader>

QImage BuiltInImage(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap BuiltInPixmap(const QString &resource)
{
    return QPixmap::fromImage(BuiltInImage(resource));
}
