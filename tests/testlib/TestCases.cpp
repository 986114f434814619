/*
 * Keeps a map from case name to main function and picks the one this process runs. Registration
 * fills the map and records a duplicate name in a shared flag. runTestCase looks at that flag
 * first, then at the first argument, then at the environment variable, and otherwise lists the
 * known names and returns 2.
 */
#include "TestCases.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace BcTest {

namespace {
// Filled by the cases' static initialisers, before main.
std::map<std::string, TestCaseMain>& cases()
{
    // Built on the first call, so static initialisers can register cases whatever order their
    // units are initialised in.
    static std::map<std::string, TestCaseMain> registered;
    return registered;
}

bool& clash()
{
    static bool found = false;
    return found;
}

const char* const CaseVariable = "BC_TEST_CASE";
} // namespace

bool registerTestCase(const char* name, TestCaseMain main)
{
    // emplace leaves an existing entry alone, so the first case keeps the name.
    if (!cases().emplace(name, main).second) {
        std::fprintf(stderr, "two test cases are named %s\n", name);
        clash() = true;
        return false;
    }
    return true;
}

bool registerTestCaseOfFile(const char* file, TestCaseMain main)
{
    std::string name(file);
    const auto folderEnd = name.find_last_of("/\\");
    if (folderEnd != std::string::npos)
        name.erase(0, folderEnd + 1);
    // As CMake's NAME_WE, which named the test: up to the first dot.
    const auto extension = name.find('.');
    if (extension != std::string::npos)
        name.erase(extension);
    return registerTestCase(name.c_str(), main);
}

int runTestCase(int argc, char** argv)
{
    if (clash())
        return 2;
    if (argc > 1) {
        const auto named = cases().find(argv[1]);
        if (named != cases().end()) {
            // A copy of this program that the case starts runs it too.
            setenv(CaseVariable, argv[1], 1);
            // The closing null moves down too: {prog, tst_a, -v, null} with argc 3 becomes {prog,
            // -v, null}, passed on with argc 2.
            for (int i = 1; i < argc; ++i)
                argv[i] = argv[i + 1];
            return named->second(argc - 1, argv);
        }
    }
    if (const char* inherited = std::getenv(CaseVariable)) {
        const auto named = cases().find(inherited);
        if (named != cases().end())
            return named->second(argc, argv);
    }
    std::fprintf(stderr, "usage: %s <test case> [Qt Test options]\ntest cases:", argc > 0 ? argv[0] : "tests");
    for (const auto& entry : cases())
        std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace BcTest
