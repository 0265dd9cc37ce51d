// A program of its own for the clipboard and drag tests under an X server. It
// registers the format names it is given (in that order, so its ids differ from
// another process's) and
//   copy   puts a payload of each name and a text on the clipboard, prints
//          "<name> <hex>" for each and "text <hex>", then "ready", and keeps the
//          clipboard until its input ends;
//   paste  prints "<name> <hex>" or "<name> absent" for each and "text <hex>" for
//          what the clipboard holds, and ends;
//   drag   drags two items from one window onto another with the mouse (events made
//          here, dispatched by the X server's drag), and prints what each saw.
#include <QApplication>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/window.h"
#include "platform/tools/clipboard_data.h"

namespace {

std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<unsigned char> PayloadOf(const std::string& name) {
    // Bytes a text conversion would change, and the name.
    std::vector<unsigned char> bytes = {0x00, 0xFF, 0x80, 0x0D, 0x0A, 0xE9};
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

class HelperApp : public Application {
public:
    void Main(int, char**) override {}
};

class DropTarget : public Window {
public:
    using Window::Window;
    std::vector<std::string> seen;
    bool QueryDrop(DropEvent& e) override {
        if (!e.IsLeaveWindow()) e.SetAction(DROP_COPY);
        return true;
    }
    bool Drop(const DropEvent& e) override {
        seen.push_back("drop " + std::to_string(e.GetPosPixel().X()) + " " + std::to_string(e.GetPosPixel().Y()) +
                       " " + std::to_string(e.GetAction()));
        seen.push_back("items " + std::to_string(DragServer::GetItemCount()));
        seen.push_back("file1 " + DragServer::PasteFile(1).ToUtf8());
        seen.push_back("text0 " + DragServer::PasteString(0).ToUtf8());
        return true;
    }
};

// Sends a mouse event as the window system would, at a screen position.
void SendMouse(QWindow* window, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent e(type, local, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &e);
}

int RunDrag(HelperApp& app) {
    Window source(nullptr);
    DropTarget target(nullptr);
    source.SetPosSizePixel(Point(0, 0), Size(150, 150));
    target.SetPosSizePixel(Point(300, 100), Size(150, 150));
    target.EnableDrop();
    source.Show();
    target.Show();
    // Both windows on the screen first.
    const auto exposed = [](Window& w) { return GetFrameWidget(&w)->windowHandle()->isExposed(); };
    for (int i = 0; i < 500 && !(exposed(source) && exposed(target)); ++i) {
        app.Reschedule();
        QThread::msleep(10);
    }
    DragServer::Clear();
    DragServer::CopyString("first");
    DragServer::NewItem();
    DragServer::CopyFile("/tmp/second.zub");

    QWindow* from = GetFrameWidget(&source)->windowHandle();
    const QPoint onTarget = ToQPoint(target.OutputToScreenPixel(Point(40, 50)));
    // Once the drag runs: over the target, then let go there.
    QTimer::singleShot(200, [&] {
        SendMouse(from, QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
        SendMouse(from, QEvent::MouseMove, onTarget - QPoint(5, 5), Qt::LeftButton);
        SendMouse(from, QEvent::MouseMove, onTarget, Qt::LeftButton);
        QTimer::singleShot(200, [&] { SendMouse(from, QEvent::MouseButtonRelease, onTarget, Qt::NoButton); });
    });
    QTimer::singleShot(15000, [] {
        std::printf("timeout\n");
        std::fflush(stdout);
        std::_Exit(3);
    });
    const uint16_t result = source.ExecuteDrag(DRAG_ALL);
    for (int i = 0; i < 10; ++i) app.Reschedule();
    std::printf("result %u\n", unsigned(result));

    // Let go where no window takes it.
    const QPoint nowhere(600, 420);
    QTimer::singleShot(200, [&] {
        SendMouse(from, QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
        SendMouse(from, QEvent::MouseMove, nowhere, Qt::LeftButton);
        QTimer::singleShot(200, [&] { SendMouse(from, QEvent::MouseButtonRelease, nowhere, Qt::NoButton); });
    });
    std::printf("nowhere %u\n", unsigned(source.ExecuteDrag(DRAG_ALL)));
    for (const std::string& line : target.seen) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s copy|paste NAME...\n", argv[0]);
        return 2;
    }
    HelperApp app;
    Application::InitToolkit();
    const std::string mode = argv[1];
    std::vector<std::pair<std::string, uint32_t>> formats;
    for (int i = 2; i < argc; ++i) formats.emplace_back(argv[i], Exchange::RegisterFormatName(argv[i]));
    const String text("Caf\xE9 \x80 \x81");

    if (mode == "copy") {
        Clipboard::Clear();
        for (const auto& [name, id] : formats) {
            const std::vector<unsigned char> payload = PayloadOf(name);
            if (!Clipboard::CopyData(payload.data(), uint32_t(payload.size()), id, 8)) return 1;
            std::printf("%s %s\n", name.c_str(), Hex(payload).c_str());
        }
        if (!Clipboard::CopyString(text)) return 1;
        std::printf("text %s\nready\n", Hex(std::vector<unsigned char>(text.View().begin(), text.View().end())).c_str());
        std::fflush(stdout);
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char buf[64];
            if (::read(STDIN_FILENO, buf, sizeof buf) <= 0) {
                input.setEnabled(false);
                app.Quit();
            }
        });
        app.Execute();
        return 0;
    }
    if (mode == "drag") return RunDrag(app);
    if (mode == "paste") {
        for (const auto& [name, id] : formats) {
            if (!Clipboard::HasFormat(id)) {
                std::printf("%s absent\n", name.c_str());
                continue;
            }
            std::vector<unsigned char> bytes(Clipboard::GetDataLen(id));
            if (!Clipboard::PasteData(bytes.data(), uint32_t(bytes.size()), id)) return 1;
            std::printf("%s %s\n", name.c_str(), Hex(bytes).c_str());
        }
        const String pasted = Clipboard::PasteString();
        std::printf("text %s\n", Hex(std::vector<unsigned char>(pasted.View().begin(), pasted.View().end())).c_str());
        return 0;
    }
    return 2;
}
