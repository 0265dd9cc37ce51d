// The system clipboard behind Clipboard: formats as MIME types, text in Windows-1252,
// several formats after one clear, data another program put there, and two processes
// exchanging registered formats through a real X server.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/system_clipboard.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/exchange.h"
#include "platform/tools/recording_device.h"

namespace {

// Starts and ends each test with an empty clipboard, because the clipboard is shared by the whole
// process. The three registered names hold no special character, a blank and a slash, which shows
// how a name is escaped in its MIME type.
class SystemClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        Clipboard::Clear();
    }
    void TearDown() override { Clipboard::Clear(); }

    // Asks for the length first and sizes the buffer to match. A format that is not there has
    // length 0 and fails to paste, which records a failure and returns an empty vector. EXPECT is
    // needed here, since ASSERT works only in functions returning void.
    static std::vector<unsigned char> Paste(uint32_t format) {
        std::vector<unsigned char> buf(Clipboard::GetDataLen(format));
        EXPECT_TRUE(Clipboard::PasteData(buf.data(), static_cast<uint32_t>(buf.size()), format));
        return buf;
    }
    // Passes the size along, so a zero byte in the payload does not end the array early.
    static QByteArray Bytes(const std::vector<unsigned char>& v) {
        return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
    }
    // The clipboard owns the returned object and may replace it at the next change, so fetch it
    // again after a copy instead of keeping the pointer.
    static const QMimeData* Board() { return QGuiApplication::clipboard()->mimeData(); }

    const uint32_t slotFmt = Exchange::RegisterFormatName("ZubSlots");
    const uint32_t classFmt = Exchange::RegisterFormatName("Zub Classes");
    const uint32_t typeFmt = Exchange::RegisterFormatName("Zub/Datatypes");
};

TEST_F(SystemClipboardTest, TheApplicationInstallsIt) {
    // Compares addresses: it must be the very same backend object.
    EXPECT_EQ(&Clipboard::GetBackend(), &GetSystemClipboardBackend());
}

TEST_F(SystemClipboardTest, ThreeFormatsAfterOneClearAllStayAsTheirMimeTypes) {
    // Bytes a text conversion would change: NUL, CR LF, 0x80-0xFF.
    const std::vector<unsigned char> a = {0x10, 0, 0, 0, 0xFF, 0x80, 0x0D, 0x0A}, b = {0xE9, 0x00, 0x81},
                                     c(70000, 0x9C);
    // There is one Clear and then four copies, so each copy has to add to what is already there.
    // The third payload, with 70000 bytes, is longer than a 16-bit length could count.
    Clipboard::Clear();
    ASSERT_TRUE(Clipboard::CopyData(a.data(), uint32_t(a.size()), slotFmt, 8));
    ASSERT_TRUE(Clipboard::CopyData(b.data(), uint32_t(b.size()), classFmt, 8));
    ASSERT_TRUE(Clipboard::CopyData(c.data(), uint32_t(c.size()), typeFmt, 8));
    ASSERT_TRUE(Clipboard::CopyString("ZubSlots\nx\n"));

    const QMimeData* mime = Board();
    ASSERT_NE(mime, nullptr);
    // The formats keep the order of copying. A blank turns into %20 and a slash into %2F, so a
    // name cannot add a second slash to the MIME type.
    EXPECT_EQ(mime->formats(), QStringList({"application/x-zub-ZubSlots", "application/x-zub-Zub%20Classes",
                                            "application/x-zub-Zub%2FDatatypes", "text/plain"}));
    EXPECT_EQ(mime->data("application/x-zub-ZubSlots"), Bytes(a)) << "payload bytes pass unchanged";
    EXPECT_EQ(mime->data("application/x-zub-Zub%2FDatatypes"), Bytes(c));
    EXPECT_EQ(Paste(slotFmt), a);
    EXPECT_EQ(Paste(classFmt), b);
    EXPECT_EQ(Paste(typeFmt), c);
    EXPECT_EQ(Clipboard::PasteString(), "ZubSlots\nx\n");
    EXPECT_EQ(Clipboard::GetFormats(), (std::vector<uint32_t>{slotFmt, classFmt, typeFmt, FORMAT_STRING}));

    // Copying a format again replaces it in its place.
    ASSERT_TRUE(Clipboard::CopyData("z", 1, classFmt));
    // One byte replaces the former three with nothing of them left over, and the list below still
    // has classFmt in second place.
    EXPECT_EQ(Paste(classFmt), std::vector<unsigned char>{'z'});
    EXPECT_EQ(Paste(slotFmt), a);
    EXPECT_EQ(Clipboard::GetFormats(), (std::vector<uint32_t>{slotFmt, classFmt, typeFmt, FORMAT_STRING}));

    Clipboard::Clear();
    EXPECT_FALSE(Clipboard::HasFormat(slotFmt));
    EXPECT_FALSE(Clipboard::HasFormat(FORMAT_STRING));
    EXPECT_EQ(Clipboard::GetDataLen(typeFmt), 0u);
    EXPECT_TRUE(Clipboard::GetFormats().empty());
    char buf[4];
    // Pasting a format that is gone reports false, in line with the length of 0 above.
    EXPECT_FALSE(Clipboard::PasteData(buf, sizeof buf, slotFmt));
}

TEST_F(SystemClipboardTest, TextIsWindows1252InsideAndUnicodeOnTheClipboard) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"Caf\xE9", "Caf\xC3\xA9"},                        // é
        {"5 \x80 each", "5 \xE2\x82\xAC each"},            // €
        {"\x84quoted\x93 \x8A\x9F", "\xE2\x80\x9Equoted\xE2\x80\x9C \xC5\xA0\xC5\xB8"},
        {"line\r\nnext", "line\r\nnext"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Clipboard::CopyString(c.bytes));
        // The program holds one byte per character and the clipboard holds Unicode: byte 0x80 is
        // the euro sign, which is E2 82 AC in UTF-8.
        EXPECT_EQ(Board()->text(), QString::fromUtf8(c.utf8)) << c.bytes;
        EXPECT_EQ(Clipboard::PasteString(), c.bytes);
        // The length counts Windows-1252 bytes without a terminator: the first case gives 4,
        // though its UTF-8 form has 5.
        EXPECT_EQ(Clipboard::GetDataLen(FORMAT_STRING), std::strlen(c.bytes));
    }
    // A byte the code page leaves undefined survives; a character it lacks becomes '?'.
    ASSERT_TRUE(Clipboard::CopyString("\x81"));
    EXPECT_EQ(Clipboard::PasteString(), "\x81");
    auto* foreign = new QMimeData;
    foreign->setText(QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 \xC3\xBC"));   // CJK, emoji, ü
    // The clipboard takes ownership of the object, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(foreign);
    // Each of the two CJK characters becomes one '?'. The emoji takes two UTF-16 units but also
    // yields a single '?', and the last letter has its own byte, 0xFC.
    EXPECT_EQ(Clipboard::PasteString(), "?? ? \xFC");
}

TEST_F(SystemClipboardTest, DataAnotherProgramPutThereIsRead) {
    // Another instance spells the name in its own letter case; files come as URLs.
    auto* foreign = new QMimeData;
    // The explicit 4 is needed because the third byte is zero; without it the array would end
    // after two bytes.
    foreign->setData("application/x-zub-zubslots", QByteArray("\x01\x02\x00\x03", 4));
    foreign->setData("application/x-zub-NotRegisteredHere", "x");
    foreign->setUrls({QUrl("https://example.org/a"), QUrl::fromLocalFile(QString::fromUtf8("/tmp/d\xC3\xA9j\xC3\xA0/b.zub")),
                      QUrl::fromLocalFile("/tmp/c.h")});
    foreign->setText("plain");
    QGuiApplication::clipboard()->setMimeData(foreign);

    // The lower-case name is matched to the registered slotFmt, while the name nobody registered
    // here is left out.
    EXPECT_EQ(Clipboard::GetFormats(), (std::vector<uint32_t>{slotFmt, FORMAT_FILE, FORMAT_STRING}));
    EXPECT_EQ(Paste(slotFmt), (std::vector<unsigned char>{1, 2, 0, 3}));
    EXPECT_FALSE(Clipboard::HasFormat(classFmt));
    EXPECT_TRUE(Clipboard::HasFormat(FORMAT_FILE));
    const std::vector<unsigned char> file = Paste(FORMAT_FILE);
    // The web address comes first in the list but is no local file, so it is passed over. The path
    // arrives in Windows-1252, with its accented letters as E9 and E0.
    EXPECT_EQ(std::string(file.begin(), file.end()), "/tmp/d\xE9j\xE0/b.zub") << "the first local file";
    EXPECT_EQ(Clipboard::PasteString(), "plain");

    // A copy after another program took the clipboard starts afresh.
    ASSERT_TRUE(Clipboard::CopyData("ours", 4, classFmt));
    // Nothing of the other program's files, text or formats may remain beside the new copy.
    EXPECT_EQ(Clipboard::GetFormats(), std::vector<uint32_t>{classFmt});
}

TEST_F(SystemClipboardTest, FilesTravelAsUriListAndUnknownFormatsAreRefused) {
    const String path("/tmp/Some Dir/\xE9.zub");
    ASSERT_TRUE(Clipboard::CopyData(path.GetStr(), path.Len(), FORMAT_FILE));
    EXPECT_EQ(Board()->urls(), QList<QUrl>{QUrl::fromLocalFile(QString::fromUtf8("/tmp/Some Dir/\xC3\xA9.zub"))});
    EXPECT_FALSE(Clipboard::CopyData("", 0, FORMAT_FILE)) << "no file name";
    EXPECT_FALSE(Clipboard::CopyData("x", 1, 0x7777)) << "an id nobody registered";
    // Both refusals come after a successful file copy, so the list shows that the earlier content
    // is kept.
    EXPECT_EQ(Clipboard::GetFormats(), std::vector<uint32_t>{FORMAT_FILE}) << "a refused copy changes nothing";
    EXPECT_EQ(Paste(FORMAT_FILE), std::vector<unsigned char>(path.View().begin(), path.View().end()));
}

// ---- two processes ----------------------------------------------------------------

TEST(ClipboardBetweenProcesses, TwoInstancesExchangeRegisteredFormatsAndText) {
    // Declared before the two processes, so it is destroyed after them and the display outlasts
    // its clients.
    XServer server;
    if (!server.Start())
        GTEST_SKIP() << "No X server: the clipboard between two processes is tested under Xvfb "
                        "(Debian package xvfb), which is not installed or did not start.";
    const QString helper = ExchangeHelperPath();
    const QProcessEnvironment env = server.Environment();

    // The two register the names in opposite orders, so their ids differ.
    QProcess copier;
    copier.setProcessEnvironment(env);
    copier.start(helper, {"copy", "ZubSlots", "ZubClasses", "Zub Datatypes"});
    ASSERT_TRUE(copier.waitForStarted(10000));
    // The helper prints "ready" after its last copy, so waiting for that line keeps the paster
    // from starting too early. Output may come in pieces and is gathered until the line is
    // complete or the wait fails.
    QByteArray copied;
    while (!copied.contains("ready\n") && copier.waitForReadyRead(15000)) copied += copier.readAllStandardOutput();
    ASSERT_TRUE(copied.contains("ready\n")) << copied.toStdString() << copier.readAllStandardError().toStdString();

    QProcess paster;
    paster.setProcessEnvironment(env);
    paster.start(helper, {"paste", "Zub Datatypes", "ZubClasses", "ZubSlots", "ZubModuleElement"});
    ASSERT_TRUE(paster.waitForFinished(20000));
    EXPECT_EQ(paster.exitCode(), 0) << paster.readAllStandardError().toStdString();
    const auto pasted = ParseHelperLines(paster.readAllStandardOutput());
    // Under X the program that copied serves the data on request, so the copier has to stay alive
    // until the paster has finished. Closing its input makes its read return 0, and it then leaves
    // its loop.
    copier.closeWriteChannel();
    EXPECT_TRUE(copier.waitForFinished(10000));

    const auto expected = ParseHelperLines(copied);
    for (const char* key : {"ZubSlots", "ZubClasses", "Zub Datatypes", "text"}) {
        // These checks stop the test before at() could throw for a missing key.
        ASSERT_TRUE(expected.count(key)) << key;
        ASSERT_TRUE(pasted.count(key)) << key;
        EXPECT_EQ(pasted.at(key), expected.at(key)) << key;
    }
    EXPECT_EQ(pasted.at("ZubModuleElement"), "absent");
}

}  // namespace

TEST_F(SystemClipboardTest, PicturesTravelAsPngAndSvgBesideTheOtherFormats) {
    // The sides differ and the one odd pixel sits in the far corner, so swapped axes or a flipped
    // picture would show up below.
    Bitmap bitmap(Size(3, 2), 0xFF0000FFu);
    bitmap.SetPixel(2, 1, 0xFFFF0000u);
    ASSERT_TRUE(Clipboard::CopyData("c", 1, classFmt));
    ASSERT_TRUE(Clipboard::CopyBitmap(bitmap));
    EXPECT_TRUE(Board()->hasFormat(QStringLiteral("image/png")));
    const Bitmap pasted = Clipboard::PasteBitmap();
    ASSERT_EQ(pasted.GetSizePixel(), Size(3, 2));
    EXPECT_EQ(pasted.GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pasted.GetPixel(2, 1), 0xFFFF0000u);
    EXPECT_EQ(Paste(classFmt), std::vector<unsigned char>{'c'});

    // A drawing: SVG and its picture, and the format copied before stays.
    RecordingDevice device;
    GDIMetaFile metafile;
    // The drawing calls have to stand between Record and Stop to become part of the metafile.
    metafile.Record(&device);
    device.DrawRect(Rectangle(Point(0, 0), Size(40, 20)));
    // The line ends on the last pixel inside the 40 by 20 rectangle, so it does not enlarge the
    // drawing.
    device.DrawLine(Point(0, 0), Point(39, 19));
    metafile.Stop();
    Clipboard::Clear();
    ASSERT_TRUE(Clipboard::CopyData("c", 1, classFmt));
    ASSERT_TRUE(Clipboard::CopyGDIMetaFile(metafile));
    EXPECT_TRUE(Board()->hasFormat(QStringLiteral("image/svg+xml")));
    const std::vector<unsigned char> svg = Paste(FORMAT_GDIMETAFILE);
    EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
    // Copying a metafile also provides a bitmap of it, at the size of the drawing.
    EXPECT_EQ(Clipboard::PasteBitmap().GetSizePixel(), Size(40, 20));
    EXPECT_EQ(Paste(classFmt), std::vector<unsigned char>{'c'});

    // A bitmap without any size is refused.
    EXPECT_FALSE(Clipboard::CopyBitmap(Bitmap()));
}
