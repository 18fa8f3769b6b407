// The hooks of the tree against the program's list of them (mainwindow/ProgramHooks.h): every
// setter through which a higher area puts in a behaviour is in the list or is a test's own
// ("...ForTesting"), each one the list names is installed somewhere in the sources, and the
// program as main() builds it has every one installed that the list can look at. Every window
// with a close path is in the list of close paths, with what keeps its state at the quit.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <map>

#include "mainwindow/Program.h"
#include "mainwindow/ProgramHooks.h"
#include "mainwindow/form1.h"
#include "support/OpenedProgram.h"
#include "support/SourceFiles.h"
#include "support/WaitUntil.h"

namespace {

// The names under which the sources spell a function type: std::function and its aliases.
QStringList functionTypes() {
    QStringList names{QStringLiteral("std::function")};
    static const QRegularExpression alias(QStringLiteral(R"(using\s+(\w+)\s*=\s*std::function)"));
    for (const SourceFile& file : sourceFiles())
        for (const auto& match : alias.globalMatch(file.text)) names << match.captured(1);
    return names;
}

// The parameters of a parameter list, split at the commas outside brackets.
QStringList splitParameters(const QString& parameters) {
    QStringList parts;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QChar c = parameters[i];
        if (c == u'<' || c == u'(') ++depth;
        if (c == u'>' || c == u')') --depth;
        if (c == u',' && depth == 0) {
            parts << parameters.mid(from, i - from);
            from = i + 1;
        }
    }
    parts << parameters.mid(from);
    return parts;
}

// The setters declared in the headers that take a function: setter name -> header. A function
// parameter with a default value is an optional answer (a completion), not a behaviour put in;
// an override is seen at its base class's declaration.
std::map<QString, QString> hookSetters() {
    static const QRegularExpression setter(QStringLiteral(
        R"(\bvoid\s+(set\w+)\s*\(((?:[^();{]|\([^()]*\))*)\)(\s*(?:const\s*)?override)?)"));
    const QStringList types = functionTypes();
    std::map<QString, QString> found;
    for (const SourceFile& file : sourceFiles()) {
        if (!file.path.endsWith(QLatin1String(".h"))) continue;
        for (const auto& match : setter.globalMatch(file.text)) {
            if (match.hasCaptured(3)) continue;  // the base class's declaration is the one seen
            QString parameters;
            for (const QString& parameter : splitParameters(match.captured(2)))
                if (!parameter.contains(u'=')) parameters += parameter + u',';
            for (const QString& type : types) {
                if (!QRegularExpression(
                         QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(type)))
                         .match(parameters)
                         .hasMatch())
                    continue;
                found[match.captured(1)] = file.path.section(u'/', -2);
                break;
            }
        }
    }
    return found;
}

// Whether the sources call the setter somewhere besides declaring and defining it.
bool calledInTheSources(const QString& name) {
    const QRegularExpression use(QStringLiteral("\\b%1\\s*\\(").arg(name));
    static const QRegularExpression declaration(QStringLiteral(R"(\bvoid\s+(\w+::)*$)"));
    for (const SourceFile& file : sourceFiles()) {
        for (const auto& match : use.globalMatch(file.text)) {
            const qsizetype lineStart = file.text.lastIndexOf(u'\n', match.capturedStart()) + 1;
            const QString before = file.text.mid(lineStart, match.capturedStart() - lineStart);
            if (!declaration.match(before).hasMatch()) return true;
        }
    }
    return false;
}

QString setterName(const char* qualified) {
    return QString::fromLatin1(qualified).section(QStringLiteral("::"), -1);
}

TEST(ProgramHooks, EveryHookOfTheSourcesIsListedOrATestsOwn) {
    const std::map<QString, QString> setters = hookSetters();
    ASSERT_FALSE(setters.empty());
    QSet<QString> listed;
    for (const programhooks::Hook& hook : programhooks::list()) {
        const QString name = setterName(hook.setter);
        listed.insert(name);
        EXPECT_TRUE(setters.count(name))
            << hook.setter << " is listed but not a hook of the sources";
        EXPECT_TRUE(calledInTheSources(name))
            << hook.setter << " is installed nowhere in the sources (" << hook.installer << ")";
    }
    for (const auto& [name, header] : setters) {
        if (name.endsWith(QLatin1String("ForTesting"))) continue;
        EXPECT_TRUE(listed.contains(name))
            << name.toStdString() << " (" << header.toStdString()
            << ") is neither in the program's list of hooks nor named ...ForTesting";
    }
}

TEST(ProgramHooks, EveryWindowWithACloseEventIsAClosePath) {
    static const QRegularExpression closeEvent(
        QStringLiteral(R"(\b(\w+)::closeEvent\s*\(\s*QCloseEvent)"));
    QSet<QString> windows;
    for (const SourceFile& file : sourceFiles())
        for (const auto& match : closeEvent.globalMatch(file.text))
            windows.insert(match.captured(1));
    ASSERT_FALSE(windows.isEmpty());
    QSet<QString> listed;
    for (const programhooks::ClosePath& path : programhooks::closePaths()) {
        listed.insert(QString::fromLatin1(path.window));
        EXPECT_TRUE(windows.contains(QString::fromLatin1(path.window)))
            << path.window << " is listed but has no close event";
        // A window that keeps something says what keeps it at the quit.
        if (*path.keeps) {
            EXPECT_NE(*path.atQuit, '\0') << path.window;
        }
    }
    for (const QString& window : windows)
        EXPECT_TRUE(listed.contains(window))
            << window.toStdString() << " has a close event and is not in the list of close paths";
}

TEST(ProgramHooks, TheRunningProgramInstallsEveryListedHook) {
    OpenedProgram opened;
    form1* window = opened.window;
    ASSERT_NE(window, nullptr);
    // The preferences window is made when first asked for, here by its menu item.
    ASSERT_TRUE(programopening::chooseInTheMainWindow(window, "FilePreferences"));
    for (const programhooks::Hook& hook : programhooks::list()) {
        if (!hook.installed) continue;
        EXPECT_TRUE(hook.installed(*window))
            << hook.setter << " is not installed (" << hook.installer << ", " << hook.when << ")";
    }
}

}  // namespace
