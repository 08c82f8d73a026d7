#pragma once

// One test program per source folder, made of several test classes in several files.
// Each file registers its class with TOLVANE_TEST(ClassName); the shared main runs them all
// in one QApplication and fails when any of them fails.

#include <QObject>
#include <QtTest>

#include <functional>

namespace testsupport {

using TestFactory = std::function<QObject *()>;
bool registerTestClass(const char *name, TestFactory factory);

} // namespace testsupport

#define TOLVANE_TEST(Class)                                                                        \
    static const bool Class##_registered =                                                         \
        testsupport::registerTestClass(#Class, [] { return static_cast<QObject *>(new Class); });
