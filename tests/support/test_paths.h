#pragma once
// Where a test finds its own files: the source tree (golden files, scripts)
// and the build tree (built databases, programs, output for review). Both
// are fixed when the tests are built, so a test needs no variable set to
// find them, whether ctest or a person starts it.
#include <QString>

namespace testsupport {

inline QString sourceDir() { return QString::fromUtf8(GKUVE_TEST_SOURCE_DIR); }
inline QString binaryDir() { return QString::fromUtf8(GKUVE_TEST_BINARY_DIR); }

}  // namespace testsupport
