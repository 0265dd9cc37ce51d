/*
 * Converts text, mnemonics, rectangles and key events between the program's types and Qt's,
 * keeping no state between calls. Text crosses as one byte for one UTF-16 unit in both directions,
 * so lengths and positions agree on the two sides. The mnemonic functions build on that conversion
 * and scan from left to right with one character of lookahead. TranslateKey splits a Qt key event
 * into a key code with modifiers and a typed character; either of the two is enough for the event
 * to count.
 */
#include "platform/gui/qt_bridge.h"

#include <QKeyEvent>

#include "platform/gui/event.h"

QString ToQString(const String& text) {
    QString r;
    r.reserve(text.Len());
    // The loop variable is unsigned so that bytes from 0x80 up reach the table as 128 to 255 and
    // not as negative numbers.
    for (unsigned char c : text.View()) r.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(c))));
    return r;
}

String FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar ch : text) {
        const int b = ch.isSurrogate() ? -1 : UnicodeToCp1252(ch.unicode());
        bytes.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return String(bytes);
}

QString ToQtMnemonic(const String& text) {
    const QString q = ToQString(text);
    QString r;
    r.reserve(q.size() + 2);
    for (qsizetype i = 0; i < q.size(); ++i) {
        const QChar c = q[i];
        // For example "~Cut & Paste~" becomes "&Cut && Paste~": the last tilde has no character to
        // mark.
        if (c == QLatin1Char('&'))
            r += QLatin1String("&&");
        else if (c == QLatin1Char('~') && i + 1 < q.size())
            r += QLatin1Char('&');
        else
            r += c;
    }
    return r;
}

String FromQtMnemonic(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A single "&" at the very end marks nothing and is copied as it is.
        if (c == QLatin1Char('&') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('&')) {
                r += QLatin1Char('&');
                // Skips the second "&" of the pair, which would otherwise be read as the start of
                // a mnemonic: "&&&x" gives "&~x".
                ++i;
            } else {
                r += QLatin1Char('~');
            }
        } else {
            r += c;
        }
    }
    return FromQString(r);
}

QChar QtMnemonicChar(const QString& text) {
    // Stops one short of the end, since a final "&" has no character after it. In "A&&B&C" the
    // pair is stepped over as a literal and the result is 'c'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return QChar();
}

QRect ToQRect(const Rectangle& r) {
    if (r.IsEmpty()) return QRect();
    // Works on a copy because the argument is const; the corners must be in order before they go
    // to Qt.
    Rectangle j = r;
    j.Justify();
    // The constructor with two points takes inclusive corners, so left 0 and right 9 give a width
    // of 10.
    return QRect(QPoint(int(j.Left()), int(j.Top())), QPoint(int(j.Right()), int(j.Bottom())));
}

Rectangle FromQRect(const QRect& r) {
    if (r.isEmpty()) return Rectangle();
    return Rectangle(r.left(), r.top(), r.right(), r.bottom());
}

bool TranslateKey(const QKeyEvent* e, KeyEvent& out) {
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    uint16_t mod = 0;
    if (m & Qt::ShiftModifier) mod |= KEY_SHIFT;
    if (m & Qt::ControlModifier) mod |= KEY_MOD1;
    if (m & Qt::AltModifier) mod |= KEY_MOD2;
    const bool keypad = m & Qt::KeypadModifier;

    // Zero means that the key has no code of its own; the event can still pass with its character
    // alone.
    uint16_t code = 0;
    // Letters, digits and function keys are mapped by their distance from the first of the run, so
    // both enumerations must be consecutive there: Key_C becomes KEY_A + 2.
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        code = uint16_t(KEY_A + (k - Qt::Key_A));
    else if (k >= Qt::Key_0 && k <= Qt::Key_9)
        code = uint16_t(KEY_0 + (k - Qt::Key_0));
    else if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        code = uint16_t(KEY_F1 + (k - Qt::Key_F1));
    else {
        switch (k) {
        case Qt::Key_Down: code = KEY_DOWN; break;
        case Qt::Key_Up: code = KEY_UP; break;
        case Qt::Key_Left: code = KEY_LEFT; break;
        case Qt::Key_Right: code = KEY_RIGHT; break;
        case Qt::Key_Home: code = KEY_HOME; break;
        case Qt::Key_End: code = KEY_END; break;
        case Qt::Key_PageUp: code = KEY_PAGEUP; break;
        case Qt::Key_PageDown: code = KEY_PAGEDOWN; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = KEY_RETURN; break;
        case Qt::Key_Escape: code = KEY_ESCAPE; break;
        case Qt::Key_Tab: code = KEY_TAB; break;
        // Qt reports Shift+Tab as a key of its own. It is turned back into Tab, with the shift
        // flag set even if the modifiers lack it.
        case Qt::Key_Backtab:
            code = KEY_TAB;
            mod |= KEY_SHIFT;
            break;
        case Qt::Key_Backspace: code = KEY_BACKSPACE; break;
        case Qt::Key_Space: code = KEY_SPACE; break;
        case Qt::Key_Insert: code = KEY_INSERT; break;
        case Qt::Key_Delete: code = KEY_DELETE; break;
        // The four operators have codes only on the keypad. From the main keys they keep code 0
        // and arrive as typed characters.
        case Qt::Key_Plus: code = keypad ? KEY_ADD : 0; break;
        case Qt::Key_Minus: code = keypad ? KEY_SUBTRACT : 0; break;
        case Qt::Key_Asterisk: code = keypad ? KEY_MULTIPLY : 0; break;
        case Qt::Key_Slash: code = keypad ? KEY_DIVIDE : 0; break;
        case Qt::Key_Period: code = KEY_POINT; break;
        case Qt::Key_Comma: code = KEY_COMMA; break;
        case Qt::Key_Less: code = KEY_LESS; break;
        case Qt::Key_Greater: code = KEY_GREATER; break;
        case Qt::Key_Equal: code = KEY_EQUAL; break;
        case Qt::Key_Cut: code = KEY_CUT; break;
        case Qt::Key_Copy: code = KEY_COPY; break;
        case Qt::Key_Paste: code = KEY_PASTE; break;
        case Qt::Key_Undo: code = KEY_UNDO; break;
        // Leaves before the text is looked at, with the output untouched.
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock: return false;
        default: break;
        }
    }
    // The character typed; below 32 those of the keys that type them and the
    // control characters of Ctrl (Ctrl+Y types 0x19).
    char ch = 0;
    const QString text = e->text();
    if (!text.isEmpty() && !text[0].isSurrogate()) {
        const int b = UnicodeToCp1252(text[0].unicode());
        // Zero and characters without a Windows-1252 byte are dropped by the first test. A control
        // character passes only with Ctrl or from one of the keys listed.
        if (b > 0 && (b >= 0x20 || (m & Qt::ControlModifier) || k == Qt::Key_Return || k == Qt::Key_Enter ||
                      k == Qt::Key_Tab || k == Qt::Key_Backspace || k == Qt::Key_Escape))
            ch = static_cast<char>(b);
    }
    // A key typing "ä" has code 0 and character 0xE4 and goes through; an unlisted key without
    // text ends here.
    if (!code && !ch) return false;
    out = KeyEvent(ch, KeyCode(code, mod), static_cast<uint16_t>(e->isAutoRepeat() ? 1 : 0));
    return true;
}
