// The stamp every model element carries: who created it and when, who changed
// it last and when, and which user group owns it; the rights check that asks
// whether the current user may change the element.
//
// Users and groups are named by their texts, never by pointer. Without an
// application object (no users at all) every element may be changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/object.h"
#include "foundation/stringi.h"

class TransferArchive;
class UserGroup;

class ElementStamp : public Object {
public:
    // Version word of the transfer-archive record.
    static constexpr int32_t ArchiveVersion = 4;
    // Size of the buffers of FormatStampTexts and FormatStampTime callers.
    static constexpr size_t TextBufferSize = 100;

    // Creator and last changer: the current user's initials; owning group: the
    // current group's name; both times: GetClockTime().
    ElementStamp();
    ElementStamp(const ElementStamp& other) = default;
    ElementStamp& operator=(const ElementStamp& other) = default;
    ~ElementStamp() override = default;

    // The rights check:
    // 1. a supervisor may change everything;
    // 2. an element whose owning group is not in the group list: no;
    // 3. a user whose own group is not in the group list: only elements he
    //    created under his group's name;
    // 4. a current group of a higher level than the owning group: yes;
    // 5. otherwise only when the current group is the owning group.
    virtual bool MayModify() const;
    // Last changer = the current user's initials, change time = GetClockTime(),
    // change count = NoteModelChange().
    virtual void Touch();

    void SetOwnerGroup(const UserGroup* group);
    bool IsOwnedBy(const UserGroup* group) const;

    const StringI& GetCreator() const { return creator_; }
    uint32_t GetCreationTime() const { return creationTime_; }
    const StringI& GetLastChanger() const { return lastChanger_; }
    uint32_t GetChangeTime() const { return changeTime_; }
    // The model change count of the element's last Touch (0: none since it was
    // made or read). Unlike the change time it grows with every change, also
    // within one second; it is not stored.
    uint32_t GetChangeCount() const { return changeCount_; }
    const StringI& GetOwnerGroup() const { return ownerGroup_; }
    void SetCreator(const char* initials) { creator_ = initials; }
    void SetCreationTime(uint32_t time) { creationTime_ = time; }
    void SetLastChanger(const char* initials) { lastChanger_ = initials; }
    void SetChangeTime(uint32_t time) { changeTime_ = time; }
    void SetOwnerGroupName(const char* name) { ownerGroup_ = name; }

protected:
    // A new change count without restamping the changer and the change time
    // (for elements whose Touch keeps them).
    void NoteChange();

public:

    // Object base file record: creator, creation time, owning group, last
    // changer, change time.
    void Read(FILE* file);
    void Write(FILE* file) const;

    // Transfer record: version 4, creator, creation time, last changer, change
    // time, owning group. A payload whose next value is not 4 holds no stamp:
    // nothing is read and the stamp stays as it is.
    void WriteToArchive(TransferArchive& archive) const;
    void ReadFromArchive(TransferArchive& archive);

    // The "created" line (text 938: creator, owning group, creation time) and
    // the "changed" line (text 939: last changer, change time).
    StringI GetCreatedLine() const;
    StringI GetChangedLine() const;
    // The two lines into caller buffers of `size` bytes each (cut and ended).
    void FormatStampTexts(char* created, char* changed, size_t size = TextBufferSize) const;
    // The two lines into two labels (anything with SetText(String)).
    template <class Label> void ShowInLabels(Label* created, Label* changed) const {
        if (created) created->SetText(GetCreatedLine().AsString());
        if (changed) changed->SetText(GetChangedLine().AsString());
    }
    // Texts 1048, 1049 and 1294 with the stamp's values on three lines.
    StringI GetStampText() const;

    // A flag that is true while the element lives and turns false when it is
    // destroyed (ElementRef keeps it).
    std::shared_ptr<const bool> GetLifeFlag() const;

private:
    // A copy of an element is another element: it starts with a flag of its own.
    class Life {
    public:
        Life() = default;
        Life(const Life&) {}
        Life& operator=(const Life&) { return *this; }
        ~Life() {
            if (flag) *flag = false;
        }
        std::shared_ptr<bool> flag;
    };

    mutable Life life_;
    StringI creator_;
    StringI lastChanger_;
    StringI ownerGroup_;
    uint32_t creationTime_ = 0;
    uint32_t changeTime_ = 0;
    uint32_t changeCount_ = 0;
};

// The process's model change count: NoteModelChange increments it and returns
// the new value, ModelChangeCount reads it. Modeless dialogs compare counts,
// never clock seconds, to tell whether what they show changed.
uint32_t NoteModelChange();
uint32_t ModelChangeCount();

// The date, two blanks and the time with seconds of a clock value, in the
// default number and date conventions. The text is copied whole when it fits
// with its NUL (result: its length), else cut to size - 1 characters and ended
// (result: size). A size of 0 writes nothing.
size_t FormatStampTime(uint32_t time, char* buffer, size_t size);
StringI FormatStampTime(uint32_t time);

// A format text whose "%s" places take the arguments in order; "%%" gives "%",
// every other character is kept. Missing arguments give "".
StringI FormatWithStrings(const char* format, const char* const* args, size_t count);
