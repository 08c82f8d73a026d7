#pragma once

// The password scrambler of stored secrets. The Schedule Manager reads the same values, so both
// programs use these two functions and nothing else. The result has the input's length.

#include <QByteArray>

QByteArray Scramble(const QByteArray &plain);
QByteArray Unscramble(const QByteArray &scrambled);
