// An application with private settings files and the text libraries, for
// tests that build object bases, and a window that records what the object
// base asks of it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/object_base.h"
#include "model/object_base_window.h"
#include "platform/tools/config.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace testmodel {

// Object base tests share this setup: a temporary directory, an application whose settings files
// lie in it, and helpers to write a user key or name a file there. The constructor opens the text
// libraries after both members exist, so a test body can make an ObjectBase at once.
class ObjectBaseFixture : public ::testing::Test {
protected:
    ObjectBaseFixture() { app.OpenTextLibraries(); }

    // A key of "zub.ini"; object bases made afterwards read it.
    void SetUserKey(const char* group, const char* key, const char* value) {
        // The group has to be selected first, because WriteKey is given only the key and the
        // value.
        Config& config = app.GetUserSettings();
        config.SetGroup(group);
        config.WriteKey(key, value);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Must stay declared before app: app's initializer builds its three file names from dir, and
    // the reverse order of destruction keeps the directory until the application is gone.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

// What the windows were asked, in order, as "name:call" texts.
struct WindowLog {
    std::vector<std::string> calls;
    size_t Count(const std::string& call) const {
        size_t n = 0;
        // Each comparison adds 0 or 1, and the whole text must match, so "w:Show" does not count
        // "w:ShowX".
        for (const auto& c : calls) n += c == call;
        return n;
    }
    // Calls other than being deleted, detached or closed.
    size_t Updates() const {
        size_t n = 0;
        // The search is for a part of the text, so "SetObjectBase(none)" is left out along with
        // "SetObjectBase", while Show, ToTop and GrabFocus do count.
        for (const auto& c : calls)
            n += c.find(":deleted") == std::string::npos && c.find(":SetObjectBase") == std::string::npos &&
                 c.find(":Close") == std::string::npos;
        return n;
    }
};

// Answers the object base's queries with values fixed at construction and turns the other calls
// into log entries. Several windows can share one log, which then shows the order of calls across
// them.
class RecordingWindow : public ObjectBaseWindow {
public:
    RecordingWindow(WindowLog& log, std::string name, int type, View* view = nullptr, bool exclusive = false)
        : log_(log), name_(std::move(name)), type_(type), view_(view), exclusive_(exclusive) {}
    // Writes to the log while being destroyed, so the log must outlive the window.
    ~RecordingWindow() override { Log("deleted"); }

    int GetWindowType() const override { return type_; }
    // The kind becomes part of the text: Refresh(2) is logged as "Refresh2".
    void Refresh(int kind) override { Log("Refresh" + std::to_string(kind)); }
    View* GetView() const override { return view_; }
    bool IsViewExclusive() const override { return exclusive_; }
    void SetObjectBase(ObjectBase* base) override { Log(base ? "SetObjectBase" : "SetObjectBase(none)"); }
    void UpdateModule(Module*, bool removed) override { Log(removed ? "UpdateModule(removed)" : "UpdateModule"); }
    void UpdateModuleElement(Module*, ModuleElement*, bool removed) override {
        Log(removed ? "UpdateElement(removed)" : "UpdateElement");
    }
    // For classes, slots and datatypes the flag is not recorded, so a test cannot tell a removal
    // from a change here.
    void UpdateClass(ModelClass*, bool) override { Log("UpdateClass"); }
    void UpdateSlot(ModelClass*, Slot*, bool) override { Log("UpdateSlot"); }
    void UpdateDatatype(Datatype*, bool) override { Log("UpdateDatatype"); }
    void UpdateTitle() override { Log("UpdateTitle"); }
    void SetWindowText(const String& text) override { Log(std::string("Title=") + text.GetStr()); }
    void Show() override { Log("Show"); }
    void ToTop() override { Log("ToTop"); }
    void GrabFocus() override { Log("GrabFocus"); }
    void Close() override { Log("Close"); }

private:
    void Log(const std::string& call) { log_.calls.push_back(name_ + ":" + call); }

    WindowLog& log_;
    std::string name_;
    int type_;
    View* view_;
    bool exclusive_;
};

}  // namespace testmodel
