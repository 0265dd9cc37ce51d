// Classes copied in one process and pasted in another through the system
// clipboard of a virtual X server.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

extern char** environ;

namespace {

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server on a free display; its display name, or "" when none
// could be started.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x480x24", "-nolisten", "tcp"},
                     {});
        close(fds[1]);
        if (pid_ > 0) {
            std::string number;
            pollfd p{fds[0], POLLIN, 0};
            char c;
            while (poll(&p, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
            if (!number.empty()) name_ = ":" + number;
        }
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitExit(pid_);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

class ClipboardProcessesTest : public ::testing::Test {
protected:
    ClipboardProcessesTest() { app.OpenTextLibraries(); }

    ModelClass* AddClass(ObjectBase* base, const char* name) {
        auto* cls = new ModelClass(base);
        cls->SetName(name);
        base->GetClassList().Append(cls);
        return cls;
    }
    Slot* AddSlot(ModelClass* cls, const char* name, uint32_t kind, ModelClass* value = nullptr) {
        auto* slot = new Slot(cls);
        slot->SetName(name);
        slot->SetKind(kind);
        slot->SetValueClass(value);
        return slot;
    }

    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

TEST_F(ClipboardProcessesTest, ClassesCopiedInOneProcessArePastedInAnother) {
    const std::string source = (dir / "source.zub").string();
    const std::string target = (dir / "target.zub").string();
    const std::string out = (dir / "out.zub").string();
    {
        auto* base = new ObjectBase();
        app.AppendObjectBase(base);
        ModelClass* shape = AddClass(base, "Shape");
        ModelClass* circle = AddClass(base, "Circle");
        AddSlot(shape, "area", SlotMethod)->SetReturnType("double");
        Slot* owner = AddSlot(circle, "owner", SlotReference, shape);
        base->AddInheritance(shape, circle, false, AccessPublic, "", 0);
        auto* r = new Relationship(circle, shape, RelationshipReference, owner);
        r->SetName("drawn on");
        base->GetRelationshipList().Append(r);
        ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(source.c_str())));
        ObjectBaseDocument::Close(*base, false);
        auto* other = new ObjectBase();
        app.AppendObjectBase(other);
        AddClass(other, "Shape");   // the paste must not overwrite it
        ASSERT_TRUE(ObjectBaseDocument::Save(*other, nullptr, String(target.c_str())));
        ObjectBaseDocument::Close(*other, false);
    }

    VirtualDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "no X server could be started (Xvfb missing or failing)";
    const std::vector<std::string> env{"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"};
    const std::string ready = (dir / "ready").string();
    const std::string done = (dir / "done").string();
    pid_t copier = Spawn({CLASS_CLIPBOARD_TOOL, "copy", source, "Shape,Circle", ready, done}, env);
    ASSERT_GT(copier, 0);
    pid_t paster = Spawn({CLASS_CLIPBOARD_TOOL, "paste", target, out, ready}, env);
    ASSERT_GT(paster, 0);
    const int pasted = WaitExit(paster);
    if (FILE* f = std::fopen(done.c_str(), "wb")) std::fclose(f);
    EXPECT_EQ(WaitExit(copier), 0);
    ASSERT_EQ(pasted, 0);

    auto* base = new ObjectBase();
    app.AppendObjectBase(base);
    ASSERT_TRUE(ObjectBaseDocument::Open(*base, String(out.c_str()), nullptr));
    ModelClass* kept = base->FindClass("Shape");
    ModelClass* shape = base->FindClass("Shape_1");
    ModelClass* circle = base->FindClass("Circle");
    ASSERT_TRUE(kept && shape && circle);
    EXPECT_EQ(kept->GetSlotList().Count(), 0u) << "the existing Shape is not overwritten";
    ASSERT_NE(shape->FindMethod("area"), nullptr);
    EXPECT_STREQ(shape->FindMethod("area")->GetReturnType().GetStr(), "double");
    EXPECT_NE(circle->FindSuperclassLink(shape), nullptr);
    Slot* owner = circle->FindDataSlot("owner");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetValueClass(), shape);
    bool relationship = false;
    for (Relationship* each : base->GetRelationshipList().Items<Relationship>()) {
        if (each->GetKind() == RelationshipReference && each->GetSourceClass() == circle &&
            each->GetTargetClass() == shape && each->GetSlot() == owner)
            relationship = std::strcmp(each->GetStoredName().GetStr(), "drawn on") == 0;
    }
    EXPECT_TRUE(relationship);
    ObjectBaseDocument::Close(*base, false);
}

}  // namespace
