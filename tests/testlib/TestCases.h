#pragma once

// The tests of one folder are linked into one program, which runs one test
// case per process: the case named by its first argument, or, in a copy of
// itself that a case starts (ChildProcess), the case of the process that
// started it. Each test file's main is declared with BC_TEST_CASE_MAIN,
// which registers it under the file's name.
namespace BcTest {

using TestCaseMain = int (*)(int argc, char** argv);

// Adds a case; false when the name is taken (the program then refuses to
// run, so a clash shows at once).
bool registerTestCase(const char* name, TestCaseMain main);

// Runs the case the arguments or the environment name, with the name taken
// out of the arguments.
int runTestCase(int argc, char** argv);

} // namespace BcTest

#ifdef BC_TEST_CASE_NAME
#define BC_TEST_CASE_MAIN \
    static int bcTestCaseMain(int argc, char** argv); \
    [[maybe_unused]] static const bool bcTestCaseRegistered \
        = BcTest::registerTestCase(BC_TEST_CASE_NAME, bcTestCaseMain); \
    static int bcTestCaseMain(int argc, char** argv)
#else
#define BC_TEST_CASE_MAIN int main(int argc, char** argv)
#endif
