// Object bases for the file tests: an application with private settings
// files, a rich object base with every element kind and every section set,
// a text description of a whole model for comparisons, and the file written
// to and read from bytes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/object_base.h"
#include "objectbase/object_base_file.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

class ElementStamp;
class ModelClass;
class Slot;

namespace testob {

class ObjectBaseTest : public ::testing::Test {
protected:
    ObjectBaseTest();
    ~ObjectBaseTest() override;

    // A new object base owned by the application's list (Close deletes it).
    ObjectBase* NewObjectBase();
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    ScopedResponder responder;
};

// Building blocks.
ModelClass* AddClass(ObjectBase* base, const char* name);
Slot* AddSlot(ModelClass* cls, const char* name, uint32_t kind);
void SetStamp(ElementStamp& stamp, const char* creator, uint32_t time);

// Every element kind and every section of the file with values other than
// the defaults.
void FillRichObjectBase(ObjectBase* base);

// Every field the file carries, one line each.
std::string Describe(ObjectBase& base);

// The whole file as bytes (empty when the write was refused).
std::string WriteToBytes(ObjectBase& base);
// Reads bytes into a new object base of the application.
FileReadResult ReadFromBytes(ObjectBase& base, const std::string& bytes);

}  // namespace testob
