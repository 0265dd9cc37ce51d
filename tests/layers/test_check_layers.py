#!/usr/bin/env python3
"""Self-test of .ci/check-layers (registered with CTest as layers_selftest).

Each test writes a tiny CMake project into a temporary folder - three static
libraries in three folders, base <- mid <- top, a header-only folder common/
and a program app/ - changes it in one way, configures it with Ninja (with
.ci/layers.cmake included, as the top-level CMakeLists.txt of the project
does), runs the checker on the build directory (inside the project, as build/
is) and checks its exit status and that its message names the offender.
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from scenario_case import ScenarioCase  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(REPO, ".ci", "check-layers")
LAYERS_CMAKE = os.path.join(REPO, ".ci", "layers.cmake")
CMAKE = os.environ.get("CMAKE", "cmake")


def library(name, deps="", scope="PUBLIC"):
    """zt_<x>: a static library of <x>/<x>.cpp."""
    text = f"add_library({name} STATIC {name.split('_')[1]}.cpp)\n" \
           f"target_include_directories({name} PUBLIC ${{PROJECT_SOURCE_DIR}})\n"
    if deps:
        text += f"target_link_libraries({name} {scope} {deps})\n"
    return text


def clean_project():
    return {
        "CMakeLists.txt":
            "cmake_minimum_required(VERSION 3.25)\n"
            "project(tiny CXX)\n"
            f'include("{LAYERS_CMAKE}")\n'
            "# A comment naming $<LINK_GROUP:RESCAN,zt_mid,zt_top> is no use of it.\n"
            "foreach(folder base mid top app)\n"
            "  add_subdirectory(${folder})\n"
            "endforeach()\n",
        "base/CMakeLists.txt": library("zt_base"),
        "base/base.h": "#pragma once\nint base();\n",
        "base/base.cpp": '#include "base/base.h"\nint base() { return 1; }\n',
        "mid/CMakeLists.txt": library("zt_mid", "zt_base"),
        "mid/mid.h": '#pragma once\n#include "base/base.h"\nint mid();\n',
        "mid/mid.cpp":
            '#include "mid/mid.h"\n'
            '#include <string>\n'
            '// #include "top/top.h" is a comment\n'
            '/* neither is this:\n#include "top/top.h"\n*/\n'
            'int mid() { return base() + 1; }\n',
        "top/CMakeLists.txt": library("zt_top", "zt_mid zt_base"),
        "top/top.h": '#pragma once\n#include "common/common.h"\nint top();\n',
        "top/top.cpp":
            '#include "top/top.h"\n'
            '#include "mid/mid.h"\n'
            '#include "base/base.h"\n'
            'int top() { return mid() + base() + common(); }\n',
        "common/common.h": '#pragma once\ninline int common() { return 0; }\n',
        "app/CMakeLists.txt":
            "add_executable(zt_app main.cpp)\n"
            "target_link_libraries(zt_app PRIVATE zt_top)\n",
        "app/app.h": '#pragma once\n#include "top/top.h"\n',
        "app/main.cpp": '#include "app/app.h"\nint main() { return top(); }\n',
    }


def link_cycle():
    files = clean_project()
    files["base/CMakeLists.txt"] = library("zt_base", "zt_top", scope="PRIVATE")
    return files


def include_not_linked():
    files = clean_project()
    files["mid/mid.cpp"] = '#include "mid/mid.h"\n\n#include "top/top.h"\nint mid() { return 1; }\n'
    # Linking a library for the consumers only (INTERFACE) is not linking it.
    files["top/CMakeLists.txt"] = library("zt_top", "zt_mid") + "target_link_libraries(zt_top INTERFACE zt_base)\n"
    return files


def reached_through_another():
    # zt_app gets zt_base through zt_top's PUBLIC links and through an object
    # library that links it; neither counts as linking it.
    files = clean_project()
    files["CMakeLists.txt"] = files["CMakeLists.txt"].replace("base mid top app", "base mid top support app")
    files["support/CMakeLists.txt"] = (
        "add_library(zt_support OBJECT support.cpp)\n"
        "target_include_directories(zt_support PUBLIC ${PROJECT_SOURCE_DIR})\n"
        "target_link_libraries(zt_support PUBLIC zt_base)\n")
    files["support/support.cpp"] = '#include "base/base.h"\n'
    files["app/CMakeLists.txt"] = (
        "add_executable(zt_app main.cpp)\n"
        "target_link_libraries(zt_app PRIVATE zt_top zt_support)\n")
    files["app/main.cpp"] = '#include "app/app.h"\n#include "base/base.h"\nint main() { return top(); }\n'
    return files


def through_header_only_folder():
    files = clean_project()
    files["common/common.h"] = '#pragma once\n#include "top/top.h"\ninline int common() { return 0; }\n'
    files["mid/mid.cpp"] = '#include "mid/mid.h"\n#include "common/common.h"\nint mid() { return 1; }\n'
    return files


def link_group():
    files = clean_project()
    files["app/CMakeLists.txt"] = (
        "add_executable(zt_app main.cpp)\n"
        "target_link_libraries(zt_app PRIVATE\n"
        '  "$<LINK_GROUP:RESCAN,zt_top,zt_mid>" zt_base)\n')
    return files


def interface_library():
    # A header-only interface library, linked through an ALIAS name; its
    # INTERFACE_SOURCES are listed among the sources of every target linking
    # it, which must not make them owners of its folder.
    files = clean_project()
    files["CMakeLists.txt"] = files["CMakeLists.txt"].replace("base mid top app", "hdr base mid top app")
    files["hdr/CMakeLists.txt"] = (
        "add_library(zt_hdr INTERFACE)\n"
        "add_library(zt::hdr ALIAS zt_hdr)\n"
        "target_sources(zt_hdr INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/hdr.h)\n"
        "target_include_directories(zt_hdr INTERFACE ${PROJECT_SOURCE_DIR})\n")
    files["hdr/hdr.h"] = "#pragma once\ninline int hdr() { return 2; }\n"
    files["top/CMakeLists.txt"] = library("zt_top", "zt_mid zt_base zt::hdr")
    files["top/top.cpp"] += '#include "hdr/hdr.h"\n'
    files["mid/mid.cpp"] = '#include "mid/mid.h"\n#include "hdr/hdr.h"\nint mid() { return 1; }\n'
    return files


SCENARIOS = {
    "interface_library": interface_library,
    "clean": clean_project,
    "link_cycle": link_cycle,
    "include_not_linked": include_not_linked,
    "reached_through_another": reached_through_another,
    "through_header_only_folder": through_header_only_folder,
    "link_group": link_group,
}


def run_scenario(root, name):
    """Writes, configures and checks one project; returns (exit status, output)."""
    project = os.path.join(root, name)
    for path, text in SCENARIOS[name]().items():
        path = os.path.join(project, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    build = os.path.join(project, "build")
    configure = subprocess.run([CMAKE, "-S", project, "-B", build, "-G", "Ninja"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if configure.returncode != 0:
        return None, configure.stdout
    run = subprocess.run([sys.executable, CHECKER, build],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return run.returncode, run.stdout


class CheckLayersTest(ScenarioCase):
    SCENARIOS = SCENARIOS
    PREFIX = "check-layers-"
    run_scenario = staticmethod(run_scenario)

    def test_clean_project_passes(self):
        out = self.result("clean", 0)
        self.assertIn("no link cycle, every include linked, no $<LINK_GROUP>", out)

    def test_link_cycle_fails(self):
        out = self.result("link_cycle", 1)
        self.assertIn("link cycle among zt_base, zt_mid, zt_top: zt_base -> zt_top, "
                      "zt_mid -> zt_base, zt_top -> zt_base, zt_top -> zt_mid", out)
        self.assertIn("1 link cycle(s)", out)

    def test_include_of_a_library_not_linked_fails(self):
        out = self.result("include_not_linked", 1)
        self.assertIn("zt_mid: mid/mid.cpp:3 includes top/top.h of zt_top, which it does not link", out)
        self.assertIn("zt_top: top/top.cpp:3 includes base/base.h of zt_base, which it does not link", out)
        self.assertIn("2 include(s) without a link", out)
        self.assertNotIn("link cycle among", out)

    def test_library_reached_only_through_another_is_not_linked(self):
        out = self.result("reached_through_another", 1)
        self.assertIn("zt_app: app/main.cpp:2 includes base/base.h of zt_base, which it does not link", out)
        self.assertIn("1 include(s) without a link", out)

    def test_header_only_folder_does_not_hide_an_include(self):
        out = self.result("through_header_only_folder", 1)
        self.assertIn("zt_mid: common/common.h:2 includes top/top.h of zt_top, which it does not link", out)

    def test_interface_library_owns_its_folder(self):
        out = self.result("interface_library", 1)
        self.assertIn("zt_mid: mid/mid.cpp:2 includes hdr/hdr.h of zt_hdr, which it does not link\n", out)
        self.assertIn("1 include(s) without a link", out)

    def test_link_group_fails(self):
        out = self.result("link_group", 1)
        self.assertIn("app/CMakeLists.txt:3: uses $<LINK_GROUP:...>", out)
        self.assertIn("1 $<LINK_GROUP> use(s)", out)
        # The libraries inside the group are linked directly.
        self.assertNotIn("which it does not link", out)

    def test_unconfigured_directory_is_an_error(self):
        with tempfile.TemporaryDirectory() as empty:
            run = subprocess.run([sys.executable, CHECKER, empty],
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        self.assertEqual(run.returncode, 2, run.stdout)
        self.assertIn("not a configured CMake build directory", run.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
