#!/usr/bin/env python3
"""Self-test of .ci/check-odr (registered with CTest as odr_selftest).

The scan of a file's type definitions is checked on a table of snippets. The
whole check runs on tiny CMake projects, configured and built with Ninja: two
static libraries whose headers (or sources) define a type of one name, a
program that links both and one that links one of them.
"""

import importlib.machinery
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scenario_case import ScenarioCase  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(REPO, ".ci", "check-odr")
CMAKE = os.environ.get("CMAKE", "cmake")


def load_checker():
    loader = importlib.machinery.SourceFileLoader("check_odr", CHECKER)
    spec = importlib.util.spec_from_loader("check_odr", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


class TypeDefinitionsTest(unittest.TestCase):
    CASES = [
        # (what, text, the definitions found as "name:line")
        ("class, struct, union and enums with a body",
         "class A {};\nstruct B : public A { int x; };\nunion C { int i; };\nenum D { d };\n"
         "enum class E : unsigned char { e };\n",
         ["A:1", "B:2", "C:3", "D:4", "E:5"]),
        ("declarations and uses are no definitions",
         "class A;\nstruct stat st;\nvoid f(struct B* b);\nenum class E : int;\nfriend class F;\n", []),
        ("namespaces qualify, anonymous ones hide",
         "namespace a {\nstruct A {};\nnamespace b::c {\nstruct B {};\n}\n}\n"
         "namespace {\nstruct Hidden {};\nnamespace inner { struct AlsoHidden {}; }\n}\nstruct Top {};\n",
         ["a::A:2", "a::b::c::B:4", "Top:11"]),
        ("nothing inside a class or a function body counts",
         "struct Outer {\n  struct Inner {};\n  enum Kind { k };\n};\n"
         "void f() {\n  struct Local {};\n}\nauto g = [] { struct InLambda {}; };\n",
         ["Outer:1"]),
        ("templates: the primary counts, specialisations and parameters do not",
         "template <class T, typename U = int>\nclass Box {};\n"
         "template <> struct Box<int, int> {};\ntemplate <class T> struct Box<T*, int> {};\n"
         "template <template <class> class W> void h(W<int>);\n"
         "template <> struct std::hash<Key> {};\nstruct Outer::Inner {};\n",
         ["Box:2"]),
        ("heads with a final, attributes, alignas, an export macro and bases with templates",
         "class Plain final {};\nstruct [[nodiscard]] alignas(8) Aligned {};\n"
         "class ZUB_EXPORT Exported : public std::vector<std::pair<int, int>> {};\n"
         "struct Derived final : Base<(1 > 2)> {};\n",
         ["Plain:1", "Aligned:2", "Exported:3", "Derived:4"]),
        ("comments, strings, raw strings, characters and directives are not code",
         '// struct InComment {};\n/* class InBlock {};\n*/\nconst char* s = "struct InString { };";\n'
         'const char* r = R"x(class InRaw { "}"; )x";\nchar c = \'{\';\nint n = 1\'000;\n'
         "#define MACRO struct InMacro { }; \\\n  struct StillInMacro {};\nstruct After {};\n",
         ["After:10"]),
        ('extern "C" blocks and typedef names',
         'extern "C" {\nstruct CStruct { int a; };\n}\ntypedef struct { int b; } Named;\n'
         "typedef struct Tag { int c; } TagName;\n",
         ["CStruct:2", "Named:4", "Tag:5"]),
    ]

    def test_definitions_found(self):
        checker = load_checker()
        for what, text, expected in self.CASES:
            with self.subTest(what):
                found = [f"{name}:{line}" for name, line in checker.type_definitions(text)]
                self.assertEqual(found, expected)


def library(name, source):
    return (f"add_library({name} STATIC {source})\n"
            f"target_include_directories({name} PUBLIC ${{PROJECT_SOURCE_DIR}})\n")


def program(name, libraries):
    return f"add_executable({name} main.cpp)\ntarget_link_libraries({name} PRIVATE {libraries})\n"


def clash_project():
    """Two headers define an Item; zo_both links both libraries, zo_one one."""
    return {
        "CMakeLists.txt":
            "cmake_minimum_required(VERSION 3.25)\nproject(tiny CXX)\n"
            "foreach(folder a b both one)\n  add_subdirectory(${folder})\nendforeach()\n",
        "a/CMakeLists.txt": library("zo_a", "a.cpp"),
        "a/item.h": "#pragma once\nstruct Item {\n  int x = 1;\n  int Get() const { return x; }\n};\nint a();\n",
        "a/a.cpp": '#include "a/item.h"\nint a() { return Item().Get(); }\n',
        "b/CMakeLists.txt": library("zo_b", "b.cpp"),
        "b/item.h": "#pragma once\n\nstruct Item {\n  long y = 2, z = 3;\n  long Get() const { return z; }\n};\n"
                    "int b();\n",
        "b/b.cpp": '#include "b/item.h"\nint b() { return int(Item().Get()); }\n',
        "both/CMakeLists.txt": program("zo_both", "zo_a zo_b"),
        "both/main.cpp": "int a();\nint b();\nint main() { return a() + b(); }\n",
        "one/CMakeLists.txt": program("zo_one", "zo_a"),
        "one/main.cpp": "int a();\nint main() { return a(); }\n",
    }


def in_namespace():
    files = clash_project()
    files["b/item.h"] = "#pragma once\nnamespace bee {\nstruct Item {\n  long z = 3;\n};\n}\nint b();\n"
    files["b/b.cpp"] = '#include "b/item.h"\nint b() { return int(bee::Item().z); }\n'
    return files


def in_sources():
    # Types of the source files: the global ones clash, the anonymous ones do not.
    files = in_namespace()
    files["a/a.cpp"] += "struct Local { int v = 4; };\nnamespace { struct Own { int w; }; }\n"
    files["b/b.cpp"] += "struct Local { char v = 5; };\nnamespace { struct Own { long w; }; }\n"
    return files


SCENARIOS = {"clash": clash_project, "in_namespace": in_namespace, "in_sources": in_sources}


def run_scenario(root, name, build_it=True):
    """Writes, configures, builds and checks one project; returns (exit status, output)."""
    project = os.path.join(root, name)
    for path, text in SCENARIOS[name]().items():
        path = os.path.join(project, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    build = os.path.join(project, "build")
    steps = [[CMAKE, "-S", project, "-B", build, "-G", "Ninja"]]
    if build_it:
        steps.append([CMAKE, "--build", build])
    for step in steps:
        run = subprocess.run(step, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if run.returncode != 0:
            return None, run.stdout
    run = subprocess.run([sys.executable, CHECKER, build], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True)
    return run.returncode, run.stdout


class CheckOdrTest(ScenarioCase):
    SCENARIOS = SCENARIOS
    PREFIX = "check-odr-"
    run_scenario = staticmethod(run_scenario)

    def test_two_headers_of_one_type_name_in_one_program_fail(self):
        out = self.result("clash", 1)
        self.assertIn("Item is defined in 2 files linked into one program (zo_both):\n"
                      "    a/item.h:2\n    b/item.h:3\n", out)
        self.assertNotIn("zo_one", out)

    def test_a_namespace_keeps_them_apart(self):
        out = self.result("in_namespace", 0)
        self.assertIn("2 programs checked", out)

    def test_types_of_source_files_count_unless_anonymous(self):
        out = self.result("in_sources", 1)
        self.assertIn("Local is defined in 2 files linked into one program (zo_both):\n"
                      "    a/a.cpp:3\n    b/b.cpp:3\n", out)
        self.assertNotIn("Own", out)

    def test_a_build_without_programs_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            status, out = run_scenario(root, "clash", build_it=False)
        self.assertEqual(status, 2, out)
        self.assertIn("no program is built", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
