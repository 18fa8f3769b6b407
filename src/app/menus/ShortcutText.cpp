/*
 * Translates a shortcut text in steps: split cuts it into modifier names and a key name, keyNamed
 * and modifierNamed look those up, and desktopReserved decides whether Shift is added. One part
 * that cannot be translated makes the whole result an empty sequence, never a partial binding.
 * Nothing is kept between calls.
 */
#include "app/menus/ShortcutText.h"

#include <QStringList>
#include <array>
#include <optional>

namespace shortcuttext {
namespace {

std::optional<Qt::KeyboardModifier> modifierNamed(const QString& name) {
    if (name == QLatin1String("Cmd")) return Qt::ControlModifier;
    if (name == QLatin1String("Option")) return Qt::AltModifier;
    if (name == QLatin1String("Control")) return Qt::MetaModifier;
    if (name == QLatin1String("Shift")) return Qt::ShiftModifier;
    return std::nullopt;
}

std::optional<Qt::Key> keyNamed(const QString& name) {
    // Two backslash characters, as the menu tables spell this key; a single one matches nothing
    // below.
    if (name == QLatin1String("\\\\")) return Qt::Key_Backslash;
    if (name == QLatin1String("Delete")) return Qt::Key_Delete;
    if (name.size() != 1) return std::nullopt;
    const QChar c = name.at(0);
    // Capitals only: Cmd+A has a key, Cmd+a has none.
    if (c.isLetter() && c.isUpper() && c.unicode() < 128) return Qt::Key(c.unicode());
    if (c.isDigit()) return Qt::Key(c.unicode());
    // Punctuation keys: Qt's key codes of these are their Latin-1 code points.
    static constexpr std::array<char16_t, 9> kPunctuation{u'[', u']', u'/', u';', u'\'',
                                                          u',', u'-', u'`', u'+'};
    for (char16_t p : kPunctuation)
        if (c.unicode() == p) return Qt::Key(p);
    return std::nullopt;
}

// Splits "Cmd++" into "Cmd" and "+": the key is what follows the last joining "+", and a
// text ending in "++" has the plus key.
bool split(const QString& text, QStringList& modifiers, QString& key) {
    // For "Cmd++" join is 5 - 2 = 3, which leaves "Cmd" and "+". The empty text and a bare key
    // such as "F" give -1.
    qsizetype join =
        text.endsWith(QLatin1String("++")) ? text.size() - 2 : text.lastIndexOf(QLatin1Char('+'));
    if (join < 0) return false;
    key = text.mid(join + 1);
    modifiers = text.left(join).split(QLatin1Char('+'));
    return !key.isEmpty();
}

// Bindings the desktops take before the program sees them, moved by adding Shift.
bool desktopReserved(QKeyCombination combination) {
    const Qt::KeyboardModifiers m = combination.keyboardModifiers();
    const Qt::Key key = combination.key();
    // The modifiers must match exactly, so a combination that already holds Shift is left alone.
    if (m == (Qt::ControlModifier | Qt::AltModifier))
        return key == Qt::Key_T || key == Qt::Key_L || key == Qt::Key_Delete;
    if (m == Qt::MetaModifier) return key >= Qt::Key_0 && key <= Qt::Key_9;
    return false;
}

}  // namespace

QKeySequence toKeySequence(const QString& text) {
    QStringList modifierNames;
    QString keyName;
    if (!split(text, modifierNames, keyName)) return {};
    const std::optional<Qt::Key> key = keyNamed(keyName);
    if (!key) return {};
    Qt::KeyboardModifiers modifiers;
    for (const QString& name : modifierNames) {
        const std::optional<Qt::KeyboardModifier> modifier = modifierNamed(name);
        if (!modifier) return {};
        modifiers |= *modifier;
    }
    QKeyCombination combination(modifiers, *key);
    // Control+1 becomes Meta+Shift+1, the same binding that Control+Shift+1 gives, so two items
    // must not use both texts.
    if (desktopReserved(combination))
        combination = QKeyCombination(modifiers | Qt::ShiftModifier, *key);
    return QKeySequence(combination);
}

}  // namespace shortcuttext
