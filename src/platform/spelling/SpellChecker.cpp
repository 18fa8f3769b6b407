/*
 * Picks one dictionary in the constructor and answers the word queries from it afterwards. Broker
 * owns both Enchant handles; a null dict is the sign that no dictionary was found, and the queries
 * test it before calling Enchant. Words cross over as UTF-8 with their length in bytes.
 */
#include "platform/spelling/SpellChecker.h"

#include <enchant.h>

#include <QLocale>

namespace spelling {

struct SpellChecker::Broker {
    EnchantBroker* broker = nullptr;
    EnchantDict* dict = nullptr;
    QString language;
    ~Broker() {
        // The dictionary came from the broker, so it goes back before the broker is freed.
        if (dict) enchant_broker_free_dict(broker, dict);
        if (broker) enchant_broker_free(broker);
    }
};

namespace {

// The languages tried, in order: the system's ("de_CH"), its language alone ("de"), then
// English, the language of the program's own texts.
QStringList wantedLanguages() {
    const QString system = QLocale::system().name();  // "C" on a system without a locale
    QStringList tags;
    if (system.contains(u'_')) tags << system << system.section(u'_', 0, 0);
    tags << QStringLiteral("en_US") << QStringLiteral("en_GB") << QStringLiteral("en");
    // On an en_US system this leaves en_US, en, en_GB: a repeated tag keeps its first place.
    tags.removeDuplicates();
    return tags;
}

}  // namespace

SpellChecker& SpellChecker::instance() {
    static SpellChecker checker;
    return checker;
}

SpellChecker::SpellChecker() : broker_(std::make_unique<Broker>()) {
    broker_->broker = enchant_broker_init();
    if (!broker_->broker) return;
    for (const QString& tag : wantedLanguages()) {
        const QByteArray name = tag.toUtf8();
        if (!enchant_broker_dict_exists(broker_->broker, name.constData())) continue;
        broker_->dict = enchant_broker_request_dict(broker_->broker, name.constData());
        // A dictionary reported as existing may still fail to load; the loop then tries the next
        // tag.
        if (broker_->dict) {
            broker_->language = tag;
            return;
        }
    }
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::available() const { return broker_->dict != nullptr; }

QString SpellChecker::language() const { return broker_->language; }

bool SpellChecker::correct(const QString& word) const {
    if (!broker_->dict || word.isEmpty()) return true;
    const QByteArray utf8 = word.toUtf8();
    // Zero means found; a failed check is negative and so counts as misspelled, like an unknown
    // word.
    return enchant_dict_check(broker_->dict, utf8.constData(), utf8.size()) == 0;
}

QStringList SpellChecker::suggestions(const QString& word, int most) const {
    QStringList found;
    if (!broker_->dict || word.isEmpty()) return found;
    const QByteArray utf8 = word.toUtf8();
    size_t count = 0;
    char** list = enchant_dict_suggest(broker_->dict, utf8.constData(), utf8.size(), &count);
    if (!list) return found;
    for (size_t i = 0; i < count && found.size() < most; ++i) found << QString::fromUtf8(list[i]);
    enchant_dict_free_string_list(broker_->dict, list);
    return found;
}

}  // namespace spelling
