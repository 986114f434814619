/*
 * Hands the arguments to runTestCase and exits with its result.
 */
#include "TestCases.h"

int main(int argc, char** argv)
{
    return BcTest::runTestCase(argc, argv);
}
