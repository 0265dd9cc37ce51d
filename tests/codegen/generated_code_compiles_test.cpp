// Every header and source generated from a model that uses all the
// generator writes is accepted by the C++ compiler.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "codegen/module_generation.h"
#include "tests/codegen/rich_model.h"

namespace {

using testcodegen::Framework;
using testcodegen::RichModelTest;

// The compiler's complaints about one file ("" when it accepts it).
std::string SyntaxErrors(const std::string& directory, const std::string& file) {
    // -x c++ makes g++ read a header as a plain source instead of a header to precompile, and
    // -fsyntax-only keeps it from writing an output file. popen reads standard output alone, hence
    // 2>&1 for the messages.
    const std::string command =
        "g++ -std=c++17 -fsyntax-only -x c++ -I '" + directory + "' '" + file + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // A failing exit without a message would otherwise look like an accepted file. Output with
        // a zero exit, such as a warning, is returned too and fails the test.
        if (pclose(pipe) != 0 && output.empty()) output = "g++ failed";
    } else {
        output = "g++ could not be started";
    }
    return output;
}

class GeneratedCodeTest : public RichModelTest, public ::testing::WithParamInterface<Framework> {};

TEST_P(GeneratedCodeTest, EveryGeneratedFileCompiles) {
    BuildRichModel(GetParam());
    std::vector<Module*> modules = Writable();
    ASSERT_GE(modules.size(), 8u);
    size_t headers = 0;
    for (Module* module : modules) {
        ASSERT_TRUE(GenerateModule(*module, false)) << module->GetName().GetStr();
        headers += module->IsHeader();
    }
    EXPECT_GE(headers, 4u);
    // Checking starts only after the whole model is on disk, because generated files may include
    // each other.
    for (Module* module : modules) {
        const std::string path = module->GetFullPath(false).GetStr();
        EXPECT_EQ(SyntaxErrors(dir.Str(), path), "") << path << ":\n" << testsupport::ReadFileBytes(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Frameworks, GeneratedCodeTest, ::testing::Values(Framework::Mfc, Framework::Owl),
                         [](const auto& info) { return info.param == Framework::Mfc ? "Mfc" : "Owl"; });

}  // namespace
