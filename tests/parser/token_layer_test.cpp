// The token layer: generated comments joined, comments consumed, balanced
// and bracketed stretches, progress display; and the ObjectStore macros.
#include "model/relationship.h"
#include "parser/import_progress.h"
#include "tests/parser/parser_fixture.h"

namespace testparser {
namespace {

class TokenLayerTest : public ParserTest {
protected:
    // Comments the parser passes over are stored as elements of the current module, so one has to
    // be set before tokens are read.
    TokenLayerTest() { base.currentModule = ModuleNamed("m", "m.h"); }
    SourceParser parser{base};
};

TEST_F(TokenLayerTest, GeneratedCommentLinesAreJoined) {
    // A "//:" line opens a comment, "//+" continues it and "//." ends it, and a blank line in
    // between does not break the chain. The first case thus turns three lines into the single
    // token "//:a\r\nb\r\nc". A "//+" line followed by a plain comment is not joined with it, and
    // "//;" comes back as "//:".
    const struct {
        const char* source;
        const char* token;
    } cases[] = {
        {"//: a\r\n//+ b\r\n//. c\r\nint", "//:a\r\nb\r\nc"},
        {"//: a\r\n\r\n//+ b\r\n//. c\r\n", "//:a\r\nb\r\nc"},
        {"//+ a\r\n// plain\r\n", "//a"},
        {"//; single\r\n", "//:single"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CppScanner scanner(c.source);
        StringI token;
        EXPECT_EQ(parser.NextToken(scanner, token), TokComment);
        std::string text = token.GetStr();
        // The stripped lines may keep a leading blank each.
        for (size_t at = text.find(": "); at != std::string::npos; at = text.find(": ")) text.erase(at + 1, 1);
        for (size_t at = text.find("\n "); at != std::string::npos; at = text.find("\n ")) text.erase(at + 1, 1);
        if (text.rfind("// ", 0) == 0) text.erase(2, 1);
        EXPECT_EQ(text, c.token);
    }
}

TEST_F(TokenLayerTest, FirstLineCommentsGoToTheTargetOthersBecomeElements) {
    StringI target;
    // The target serves for one comment: the parser clears the pointer after filling it, and the
    // plain comment that follows goes to the module as an element of kind 1.
    base.commentTarget = &target;
    CppScanner scanner("//: described\r\n// plain\r\nword");
    StringI token;
    EXPECT_EQ(parser.NextSignificantToken(scanner, token), TokWord);
    EXPECT_STREQ(TrimText(target.GetStr()).c_str(), "described");
    EXPECT_EQ(base.commentTarget, nullptr);
    EXPECT_EQ(Elements(base.currentModule).back().rfind("1:", 0), 0u);
    // With keepComments off the first line becomes an element too.
    base.keepComments = 0;
    // Set anew because the first read cleared it. This time the described line must pass it by and
    // reach the module.
    base.commentTarget = &target;
    CppScanner again("//: kept apart\r\nword");
    parser.NextSignificantToken(again, token);
    EXPECT_EQ(Elements(base.currentModule).back().find("kept apart") != std::string::npos, true);
    base.keepComments = 1;
}

TEST_F(TokenLayerTest, Stretches) {
    {
        CppScanner scanner("a { b } c }d");
        std::string text;
        // The inner pair is counted, so the first '}' does not end the stretch. The closing token
        // is consumed and returned, but is not part of the text.
        EXPECT_EQ(parser.ReadBalanced(scanner, text, TokRBrace), TokRBrace);
        EXPECT_EQ(text, "a { b } c ");
    }
    {
        CppScanner scanner("int, list<char> >x");
        std::string text;
        // Starts after the opening bracket; the '>' of list<char> closes the inner level and the
        // next one ends the stretch without entering the text.
        parser.ReadAngleBrackets(scanner, text);
        EXPECT_EQ(text, "int, list<char> ");
    }
    {
        CppScanner scanner("define X \\\r\n  1\r\nnext");
        std::string text;
        // A backslash at the line end continues the line, and unlike the other stretches this one
        // keeps its terminator, the final line break.
        parser.ReadRestOfLine(scanner, text);
        EXPECT_EQ(text, "define X \\\r\n  1\r\n");
    }
    {
        CppScanner scanner("x(1), y(f(2)) { body }");
        std::string text;
        parser.ReadUntilText(scanner, text, "{");
        EXPECT_EQ(text, "x(1), y(f(2)) ");
    }
    {
        // Unbalanced input runs to the end.
        CppScanner scanner("a ( b");
        std::string text;
        EXPECT_EQ(parser.ReadBalanced(scanner, text, TokRBrace), TokEnd);
    }
}

// Keeps the line numbers it is given, so a test can count how often the progress was shown. Before
// the first report the line is 0.
class RecordingProgress : public ImportProgressWindow {
public:
    void AddToParse(const String&) override {}
    void AddParsing(const String&) override {}
    void MarkParsed(const String&) override {}
    void SetCurrentFile(const String&) override {}
    void SetLine(uint32_t line) override { lines.push_back(line); }
    uint32_t GetLine() const override { return lines.empty() ? 0 : lines.back(); }
    void EndRun() override {}
    std::vector<uint32_t> lines;
};

TEST_F(TokenLayerTest, ProgressAfterFiftyTokensThenEveryTenAtMostTwiceASecond) {
    int64_t now = 0;
    // The clock reads the local variable by reference, so it has to be taken out again before the
    // test returns.
    SetImportClock([&] { return now; });
    RecordingProgress progress;
    SourceParser reading(base, &progress);
    std::string text;
    // One token per line, and 200 of them are plenty for the 70 read below.
    for (int i = 0; i < 200; ++i) text += "a\n";
    CppScanner scanner(text.c_str());
    StringI token;
    base.tokenCountdown = 50;
    // A value before the clock's 0, so that the first report is not held back by the time limit.
    base.lastProgressTime = -1;
    for (int i = 0; i < 49; ++i) reading.NextToken(scanner, token);
    EXPECT_TRUE(progress.lines.empty());
    reading.NextToken(scanner, token);
    EXPECT_EQ(progress.lines.size(), 1u);
    for (int i = 0; i < 10; ++i) reading.NextToken(scanner, token);
    EXPECT_EQ(progress.lines.size(), 1u) << "the same half second shows nothing new";
    // Ten further tokens bring up the next report, and by now enough time has passed for it to be
    // shown.
    now = 600;
    for (int i = 0; i < 10; ++i) reading.NextToken(scanner, token);
    EXPECT_EQ(progress.lines.size(), 2u);
    SetImportClock(nullptr);
}

TEST_F(TokenLayerTest, ObjectStoreRelationshipPairs) {
    // Must be on before parsing; without it the macros are read as ordinary words, as the last
    // test shows.
    base.SetObjectStoreSupport(true);
    // The macro names its own class and member, then the partner class and member. Company is
    // declared nowhere at this point, so this line has to create both the class and its
    // 'employees' slot.
    Parse("class Person {\npublic:\n"
          "  os_relationship_1_m(Person, employer, Company, employees, Company*) employer;\n"
          "};\n");
    ModelClass* person = Class("Person");
    ModelClass* company = Class("Company");
    ASSERT_NE(person, nullptr);
    ASSERT_NE(company, nullptr);
    Slot* employer = SlotOf(person, "employer");
    Slot* employees = SlotOf(company, "employees");
    ASSERT_NE(employer, nullptr);
    ASSERT_NE(employees, nullptr);
    EXPECT_EQ(employer->GetKind(), SlotReference);
    ASSERT_NE(employer->GetRelationship(), nullptr);
    ASSERT_NE(employees->GetRelationship(), nullptr);
    // The side whose macro was read first is the forward half, and its partner is the inverse one.
    EXPECT_FALSE(employer->GetRelationship()->IsInverse());
    EXPECT_TRUE(employees->GetRelationship()->IsInverse());
    EXPECT_EQ(employer->GetInverseSlot(), employees);
    Relationship* first = employer->GetRelationship();

    Module* second = ModuleNamed("company", "company.h");
    ParseText(base, second,
              "class Company {\npublic:\n"
              "  os_relationship_m_1(Company, employees, Person, employer, os_List<Person*>) employees;\n"
              "};\n");
    EXPECT_EQ(employer->GetRelationship(), first) << "the second macro makes nothing new";
    EXPECT_EQ(SlotOf(person, "employer"), employer);

    // The first macro has no argument list. It must not keep the member after it from being read.
    Parse("class Person {\n  os_relationship_1_1 x;\n  os_indexable_member(Person, name, char*) name;\n};\n");
    EXPECT_TRUE(SlotOf(person, "name")->IsIndexable());
}

// A member paired anew leaves its old partner without a half nobody owns.
TEST_F(TokenLayerTest, ObjectStoreRelationshipPairedAnew) {
    base.SetObjectStoreSupport(true);
    Parse("class Person {\n  os_relationship_1_m(Person, employer, Company, employees, Company*) employer;\n};\n");
    Slot* employees = SlotOf(Class("Company"), "employees");
    ASSERT_NE(employees->GetRelationship(), nullptr);
    // The same member now names Firm and staff, so 'employer' has to leave Company's 'employees'
    // before it is paired again.
    Parse("class Person {\n  os_relationship_1_m(Person, employer, Firm, staff, Firm*) employer;\n};\n");
    Slot* employer = SlotOf(Class("Person"), "employer");
    Slot* staff = SlotOf(Class("Firm"), "staff");
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(employer->GetInverseSlot(), staff);
    ASSERT_NE(employer->GetRelationship(), nullptr);
    EXPECT_EQ(employer->GetRelationship()->GetInverse(), staff->GetRelationship());
    // The old partner keeps its slot but must lose its half, whose other half now belongs to a
    // different pair.
    EXPECT_EQ(employees->GetRelationship(), nullptr);
    // Exactly one of the two halves may be the inverse, whichever it is.
    EXPECT_NE(employer->GetRelationship()->IsInverse(), staff->GetRelationship()->IsInverse());
}

TEST_F(TokenLayerTest, ObjectStoreWordsArePlainWithoutSupport) {
    Parse("class P {\n  os_indexable_member(P, name, char*) name;\n};\n");
    ASSERT_NE(Class("P"), nullptr);
    // The unknown macro yields no slot called 'name', yet the class around it is still read.
    EXPECT_EQ(SlotOf(Class("P"), "name"), nullptr);
}

}  // namespace
}  // namespace testparser
