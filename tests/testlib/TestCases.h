#pragma once

// The tests of one folder are linked into one program, which runs one test
// case per process: the case named by its first argument, or, in a copy of
// itself that a case starts (ChildProcess), the case of the process that
// started it. Each test file's main is declared with BC_TEST_CASE_MAIN,
// which registers it under the file's name without folder and extension
// (tst_<unit>, the name of its test). The name comes from the file itself,
// so several cases can share one unit of a unity build.
namespace BcTest {

using TestCaseMain = int (*)(int argc, char** argv);

// Adds a case; false when the name is taken (the program then refuses to
// run, so a clash shows at once).
bool registerTestCase(const char* name, TestCaseMain main);

// Adds the case declared in `file` (a path, as __FILE__ gives it) under the
// file's name without folder and extension.
bool registerTestCaseOfFile(const char* file, TestCaseMain main);

// Runs the case the arguments or the environment name, with the name taken
// out of the arguments.
int runTestCase(int argc, char** argv);

} // namespace BcTest

// Each main gets a name of its own (__COUNTER__), as the cases of a unity
// build share one unit.
#define BC_TEST_CASE_MAIN BC_TEST_CASE_MAIN_NUMBERED(__COUNTER__)
#define BC_TEST_CASE_MAIN_NUMBERED(number) BC_TEST_CASE_MAIN_NAMED(number)
#define BC_TEST_CASE_MAIN_NAMED(number) \
    static int bcTestCaseMain##number(int argc, char** argv); \
    [[maybe_unused]] static const bool bcTestCaseRegistered##number \
        = BcTest::registerTestCaseOfFile(__FILE__, bcTestCaseMain##number); \
    static int bcTestCaseMain##number(int argc, char** argv)
