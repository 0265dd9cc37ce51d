// Slots copied from a class window in one process and pasted into a class
// window in another. The offscreen platform's clipboard stays inside its
// process, so both processes use a clipboard file that keeps the platform's
// formats under their MIME names (the names the system clipboard carries).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/model_class.h"
#include "model/slot.h"
#include "tests/classwin/classwin_fixture.h"

namespace {

using classwintest::ClassWinTest;

// The peer program beside this test program.
std::string PeerPath() {
    std::array<char, 4096> self{};
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    return (std::filesystem::path(std::string(self.data(), n > 0 ? size_t(n) : 0)).parent_path() /
            "classwin_clipboard_peer")
        .string();
}

// Runs the peer with an argument vector (no shell); its exit code and output.
int RunPeer(const std::string& role, const std::string& file, std::string& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        close(pipeEnds[0]);
        const std::string peer = PeerPath();
        execl(peer.c_str(), peer.c_str(), role.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[512];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ClipboardProcessTest : public ClassWinTest {};

TEST_F(ClipboardProcessTest, SlotsTravelBetweenTwoProcessesIntact) {
    const std::string file = (dir / "clipboard").string();
    classwintest::FileClipboardBackend clipboard(file);
    Clipboard::SetBackend(&clipboard);

    // The other process copies; this one pastes.
    std::string output;
    ASSERT_EQ(RunPeer("copy", file, output), 0) << output;
    ModelClass* target = AddClass("Target");
    ClassWin* window = OpenClassWindow(target);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->PasteSlots());
    ASSERT_EQ(target->GetSlotList().Count(), 2u);
    auto* area = static_cast<Slot*>(target->GetSlotList().GetObject(1));
    EXPECT_EQ(std::string(area->GetName().GetStr()), "area");
    EXPECT_EQ(std::string(area->GetReturnType().GetStr()), "double");
    EXPECT_EQ(std::string(area->GetBody().GetStr()), "return 0;");
    EXPECT_EQ(area->GetKind(), uint32_t(SlotMethod));
    EXPECT_EQ(std::string(static_cast<Slot*>(target->GetSlotList().GetObject(2))->GetName().GetStr()), "count");
    EXPECT_EQ(Clipboard::PasteString().Std(), "area\ncount\n");

    // This process copies; the other one pastes.
    ModelClass* source = AddClass("Shape");
    Slot* radius = AddSlot(source, "radius", SlotDouble);
    Slot* draw = AddMethod(source, "draw", "bool", "int mode");
    ClassWin* from = OpenClassWindow(source);
    ASSERT_NE(from, nullptr);
    SelectSlots(*from, {radius, draw});
    ASSERT_TRUE(from->CopySlots());
    output.clear();
    ASSERT_EQ(RunPeer("paste", file, output), 0) << output;
    EXPECT_EQ(output, "radius||15\ndraw|bool|5\n");
}

}  // namespace
