#pragma once

// The pictures compiled into the program are PNG files. Read as PNG and nothing else: left to
// guess, the image reader first offers every file to each image format plug-in, loading them all
// (and the libraries they need) on the first picture of the run.

#include <QImage>
#include <QPixmap>

QImage BuiltInImage(const QString &resource);
QPixmap BuiltInPixmap(const QString &resource);
