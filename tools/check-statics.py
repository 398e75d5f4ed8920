#!/usr/bin/python3
"""Fails when the built game library holds a mutable static that is neither a GameStatic nor allowed.

Every static object of libquibb_game.a that lives in writable memory (namespace-scope, anonymous-namespace,
class-static and function-local, thread-local too; nm's .data, .bss, .tdata and .tbss symbols) must be a
GameStatic<T> (src/core/GameStatic.h), which GameStatics::ResetAll puts back when the main scene ends, or be named in
tools/statics-allowed.txt under a comment line that says why it may stay (state that lives with the app, a constant
that is built while the program starts). The registered GameStatics are found by the probe, build/tools/
quibb_statics_probe, which links the whole library and prints where each registered object lies. Symbols of the
platform library's headers (its inline statics, emitted into the game's objects too) are the platform's, not the
game's. An allowed name that the library no longer has fails the check as well, so the list stays true.

  tools/check-statics.py [BUILD_DIR]        check the optimised build in BUILD_DIR (default: build)
  tools/check-statics.py --self-test [CXX]  compile small translation units with each form of a mutable static
                                            beside GameStatics and constants, and check that the same reader
                                            reports exactly the former (CXX: c++)
"""
import collections
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ALLOWED = os.path.join(ROOT, "tools", "statics-allowed.txt")

# nm's letters for defined data; lower case is local to its object file, except u (unique global) and v (weak).
DATA_CLASSES = set("BbDdGgSsVvuC")
LOCAL_CLASSES = set("bdgs")
WRITABLE_SECTIONS = (".data", ".bss", ".tdata", ".tbss", ".sdata", ".sbss", "*COM*")
READ_ONLY_SECTIONS = (".data.rel.ro",)  # written by the loader only, read-only afterwards


def compiler_artefact(name):
    # Guard variables (one flag per function-local or inline static, reported under the static itself), the
    # exception personality's pointer, the thread-local initialisation guard, <iostream>'s initialiser.
    return name.startswith(("_ZGV", "DW.ref.")) or name in ("__tls_guard", "_ZStL8__ioinit")


Symbol = collections.namedtuple("Symbol", "name cls section value")


def run(cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def writable_symbols(path):
    """The writable data objects an object file, archive or program defines, as (mangled) Symbols."""
    out = []
    for line in run(["nm", "--format=sysv", "--defined-only", path]).splitlines():
        fields = [f.strip() for f in line.split("|")]
        if len(fields) != 7:
            continue
        name, value, cls, kind, _size, _line, section = fields
        if cls not in DATA_CLASSES or kind not in ("OBJECT", "TLS") or compiler_artefact(name):
            continue
        if not section.startswith(WRITABLE_SECTIONS) or section.startswith(READ_ONLY_SECTIONS):
            continue
        out.append(Symbol(name, cls, section, int(value or "0", 16)))
    return out


def demangle(names):
    names = list(names)
    if not names:
        return {}
    result = subprocess.run(["c++filt"], input="\n".join(names) + "\n", check=True, capture_output=True, text=True)
    plain = [n.replace("[abi:cxx11]", "") for n in result.stdout.splitlines()]
    return dict(zip(names, plain))


def registered_statics(probe):
    """How many registered GameStatic objects each (mangled) name of the probe program stands for."""
    offsets = {int(line, 16) for line in run([probe]).split()}
    found = collections.Counter()
    for s in writable_symbols(probe):
        if s.value in offsets:
            found[s.name] += 1
    return found


def unregistered_statics(library, probe, platform=None):
    """The demangled names of the library's writable static objects that are not registered GameStatics."""
    shared = set()
    if platform:
        shared = {s.name for s in writable_symbols(platform) if s.cls not in LOCAL_CLASSES}
    # A global name is one object however many object files hold it; a local name is one object per file (two
    # translation units may each have an anonymous-namespace variable of the same name).
    objects = collections.Counter()
    globals_seen = set()
    for s in writable_symbols(library):
        if s.cls in LOCAL_CLASSES:
            objects[s.name] += 1
        elif s.name not in shared and s.name not in globals_seen:
            globals_seen.add(s.name)
            objects[s.name] += 1
    registered = registered_statics(probe)
    left = [name for name, count in objects.items() if count > registered[name]]
    return sorted(set(demangle(left).values()))


def read_allowed(path):
    """The allowed names, each with its reason: the comment line right above it."""
    allowed, problems = {}, []
    reason = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").strip()
            if not line:
                reason = None
            elif line.startswith("#"):
                reason = line.lstrip("#").strip()
            elif not reason:
                problems.append("%s:%d: %s has no reason (a comment line right above it)" % (path, number, line))
            else:
                allowed[line] = reason
                reason = None
    return allowed, problems


def check(build):
    library = os.path.join(build, "src", "libquibb_game.a")
    platform = os.path.join(build, "src", "libquibb_platform.a")
    probe = os.path.join(build, "tools", "quibb_statics_probe")
    for path in (library, platform, probe):
        if not os.path.exists(path):
            print("check-statics: %s is missing; build first (cmake --build %s)" % (path, build), file=sys.stderr)
            return 2
    allowed, problems = read_allowed(ALLOWED)
    found = unregistered_statics(library, probe, platform)
    missing = [n for n in found if n not in allowed]
    stale = sorted(set(allowed) - set(found))
    if missing:
        problems.append("Mutable statics of the game must be GameStatic<T> (src/core/GameStatic.h), so a new main "
                        "scene resets them, or be named in tools/statics-allowed.txt with the reason they may stay:")
        problems += ["  " + n for n in missing]
    if stale:
        problems.append("tools/statics-allowed.txt names statics the game library no longer has:")
        problems += ["  " + n for n in stale]
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


SELF_TEST_HEADER = r"""
#pragma once
// A header both libraries include: its inline static is the "platform's".
struct SharedHeader {
    static inline int version = 1;
};
"""

SELF_TEST_FORMS = r"""
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "shared.h"

namespace selftest {

struct Counter {
    Counter(int a, int b) : n(a + b) {}
    int n;
};

// The mutable forms, each of which the check must name.
namespace {
int anonymousCount = 0;
int sameNameInTwoFiles = 0;
}  // namespace
std::vector<int> pendingIds;
static std::map<int,
                std::string> namesOverTwoLines;
std::function<void()> onDone;
static Counter constructed(1, 2);
thread_local int perThread = 0;
int& LocalCounter() {
    static int calls = 0;
    return calls;
}
struct Holder {
    static inline std::string last;
};

// The sanctioned and the constant forms, which it must not name.
inline quibb::GameStatic<int> registered{0, "selftest::registered"};
quibb::GameStatic<std::vector<int>> registeredList{"selftest::registeredList"};
namespace {
quibb::GameStatic<std::string> registeredHidden{"selftest::registeredHidden"};
}  // namespace
constexpr int kLimit = 3;
const char* const kName = "x";
extern const int kExported;
const int kExported = 4;

int Touch() {
    ++anonymousCount;
    ++sameNameInTwoFiles;
    pendingIds.push_back(1);
    namesOverTwoLines[1] = "a";
    if (onDone) onDone();
    ++constructed.n;
    ++perThread;
    ++LocalCounter();
    Holder::last += "b";
    registered += 1;
    registeredList.push_back(2);
    registeredHidden += "c";
    return kLimit + kName[0] + kExported + SharedHeader::version++;
}

}  // namespace selftest
"""

# A second translation unit whose anonymous-namespace GameStatic has the same name as a plain one of the first.
SELF_TEST_SECOND = r"""
#include "core/GameStatic.h"
#include "shared.h"

namespace selftest {
namespace {
quibb::GameStatic<int> sameNameInTwoFiles{0, "selftest::sameNameInTwoFiles"};
}  // namespace
int TouchSecond() {
    sameNameInTwoFiles += 1;
    return sameNameInTwoFiles + SharedHeader::version++;
}
}  // namespace selftest
"""

SELF_TEST_PLATFORM = r"""
#include "shared.h"
int TouchPlatform() { return ++SharedHeader::version; }
"""

SELF_TEST_EXPECTED = [
    "quibb::GameStatics::Registry()::registry",
    "selftest::(anonymous namespace)::anonymousCount",
    "selftest::(anonymous namespace)::sameNameInTwoFiles",
    "selftest::Holder::last",
    "selftest::LocalCounter()::calls",
    "selftest::constructed",
    "selftest::namesOverTwoLines",
    "selftest::onDone",
    "selftest::pendingIds",
    "selftest::perThread",
]


def self_test(cxx):
    with tempfile.TemporaryDirectory(prefix="quibb-statics-") as tmp:
        sources = {"forms.cpp": SELF_TEST_FORMS, "second.cpp": SELF_TEST_SECOND, "platform.cpp": SELF_TEST_PLATFORM,
                   "shared.h": SELF_TEST_HEADER}
        for name, text in sources.items():
            with open(os.path.join(tmp, name), "w", encoding="utf-8") as f:
                f.write(text)
        objects = {}
        compile_inputs = {
            "forms.cpp": os.path.join(tmp, "forms.cpp"),
            "second.cpp": os.path.join(tmp, "second.cpp"),
            "platform.cpp": os.path.join(tmp, "platform.cpp"),
            "GameStatic.cpp": os.path.join(ROOT, "src", "core", "GameStatic.cpp"),
            "statics-probe.cpp": os.path.join(ROOT, "tools", "statics-probe.cpp"),
        }
        for name, source in compile_inputs.items():
            objects[name] = os.path.join(tmp, name + ".o")
            run([cxx, "-std=c++20", "-O2", "-I", os.path.join(ROOT, "src"), "-I", tmp, "-c", source, "-o",
                 objects[name]])
        library = os.path.join(tmp, "libgame.a")
        platform = os.path.join(tmp, "libplatform.a")
        run(["ar", "rcs", library, objects["forms.cpp"], objects["second.cpp"], objects["GameStatic.cpp"]])
        run(["ar", "rcs", platform, objects["platform.cpp"]])
        probe = os.path.join(tmp, "probe")
        run([cxx, objects["statics-probe.cpp"], "-Wl,--whole-archive", library, "-Wl,--no-whole-archive", platform,
             "-o", probe])
        found = unregistered_statics(library, probe, platform)
    if found != SELF_TEST_EXPECTED:
        print("check-statics self-test: the reader found", file=sys.stderr)
        print("".join("  %s\n" % n for n in found), "but every form of a mutable static is", file=sys.stderr)
        print("".join("  %s\n" % n for n in SELF_TEST_EXPECTED), end="", file=sys.stderr)
        return 1
    print("check-statics self-test: each form of a mutable static is found, the GameStatics and constants are not")
    return 0


def main(args):
    if args and args[0] == "--self-test":
        return self_test(args[1] if len(args) > 1 else os.environ.get("CXX", "c++"))
    if len(args) > 1 or (args and args[0].startswith("-")):
        print(__doc__, file=sys.stderr)
        return 2
    return check(args[0] if args else os.path.join(ROOT, "build"))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
