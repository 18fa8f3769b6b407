// The Help menu's pages, chosen from the menu by the pointer on the program as main() builds it,
// under a real X server with a window manager.
//
// With nothing on the desktop to open an address (no xdg-open, no browser on the PATH), Help >
// FAQ, Mail Support and the product's site each tell the operator so in the program's own
// notice, and nothing is written to the error output: the program's error output is read back
// from the file it goes to.
//
// With an opener (an xdg-open of the probe's own that notes what it was given) and the
// product's site served by the probe on the loopback, Help > Release Notes shows the notes in
// the program's web window; a link on them that holds their address (their second part) loads
// in that window, and a link to another page of the site goes to the opener and leaves the
// window where it was. Exit status 0 when all hold.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <string>

#include "app/ReviewWindow.h"
#include "app/menus/Menu.h"
#include "core/SettingsIds.h"
#include "core/encodedecode_settings.h"
#include "mainwindow/form1.h"
#include "tools/ProductSite.h"
#include "xvfb/ProbeProgram.h"
#include "xvfb/ProbeSteps.h"
#include "xvfb/ShownAlert.h"
#include "xvfb/XDriver.h"

namespace {

using namespace xdriver;
using probesteps::onMain;

constexpr auto check = probesteps::checkBeside;

QString errorsFile() { return QDir::homePath() + QStringLiteral("/errors.txt"); }
QString openedFile() { return QDir::homePath() + QStringLiteral("/opened.txt"); }

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The product's site: the release notes (their first part, and the second one, whose address
// holds the first's), and any other page.
class Site {
  public:
    Site() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        server_.listen(QHostAddress::LocalHost, 0);
    }
    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    // The release notes' address, which the second part's link holds.
    QString notes;

  private:
    void answer(QTcpSocket* s) {
        const QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        const QByteArray target = request.split(' ').value(1);
        QByteArray body;
        if (target.startsWith("/release-notes"))
            body = target.contains("part=2")
                       ? "<html><head><title>Notes Part Two</title></head><body>two</body></html>"
                       : "<html><head><title>Notes Part One</title></head><body>"
                         "<p><a id='more' href='" +
                             notes.toUtf8() +
                             "&part=2'>More notes</a></p>"
                             "<p><a id='faq' href='/faq'>Questions</a></p></body></html>";
        else
            body = "<html><head><title>Another Page</title></head><body>x</body></html>";
        s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer server_;
};

class HelpPages {
  public:
    explicit HelpPages(form1& w) : w_(w) {}

    int run() {
        withoutAnOpener();
        withAnOpenerAndTheSite();
        if (probesteps::failures() != 0)
            std::printf("the program's error output:\n%s\n", qPrintable(readAll(errorsFile())));
        return probesteps::failures() == 0 ? 0 : 1;
    }

  private:
    // The item chosen as the operator chooses it: its menu opened by its Alt letter, the item
    // clicked where the open menu shows it.
    void choose(const char* item) {
        xdotool({"windowactivate", "--sync", QString::number(onMain([&] { return w_.winId(); }))});
        const QString name = QString::fromLatin1(item);
        QMenu* menu = onMain([&]() -> QMenu* {
            Menu::instance().enableItems();
            for (QMenu* title : Menu::instance().titles())
                for (QAction* action : title->actions())
                    if (action->objectName() == name) return title;
            return nullptr;
        });
        if (!menu) {
            check(false, "the menus hold " + name.toStdString());
            return;
        }
        const QString letter = onMain([&] {
            const QString title = menu->title();
            const qsizetype at = title.indexOf(u'&');
            return at >= 0 ? title.mid(at + 1, 1).toLower() : QString();
        });
        key(QStringLiteral("alt+") + letter);
        const bool open = waitFor([&] { return onMain([&] { return menu->isVisible(); }); }, 30000);
        check(open, "Alt+" + letter.toStdString() + " opens the menu of " + name.toStdString());
        if (!open) return;
        const QPoint at = onMain([&] {
            for (QAction* action : menu->actions())
                if (action->objectName() == name)
                    return menu->mapToGlobal(menu->actionGeometry(action).center());
            return QPoint();
        });
        clickOnScreen(at);
    }

    // Help > FAQ, Mail Support and the site, with no opener: a notice each, and nothing on
    // the error output.
    void withoutAnOpener() {
        // A PATH with the probe's own xdotool alone.
        const QString nothing = QDir::homePath() + QStringLiteral("/nothing");
        QDir().mkpath(nothing);
        QFile::link(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                    nothing + QStringLiteral("/xdotool"));
        onMain([&] {
            qputenv("PATH", nothing.toLocal8Bit());
            qunsetenv("BROWSER");
            qunsetenv("DEFAULT_BROWSER");
        });
        const struct {
            const char* item;
            const char* told;
        } items[] = {{"HelpKelvaraFAQ", "no web browser"},
                     {"HelpTechSupport", "no mail program"},
                     {"HelpVisitKelvara", "no web browser"}};
        for (const auto& it : items) {
            const QString before = readAll(errorsFile());
            choose(it.item);
            QString text;
            const bool told = waitFor(
                [&] {
                    text = onMain([] {
                        QWidget* alert = shownalert::shownAlert();
                        return alert ? shownalert::alertText(*alert) : QString();
                    });
                    return text.contains(QLatin1String(it.told));
                },
                10000, 100);
            check(told, std::string(it.item) + " tells that this desktop has " + it.told + ": " +
                            text.toStdString());
            pause(1000);  // what the opening would write comes meanwhile
            const QString written = readAll(errorsFile()).mid(before.size());
            check(written.trimmed().isEmpty(),
                  std::string(it.item) +
                      " writes nothing to the error output: " + written.toStdString());
            closeTheAlert();
        }
    }

    void closeTheAlert() {
        const QPoint ok = onMain([] {
            QWidget* alert = shownalert::shownAlert();
            QWidget* button = alert ? shownalert::alertOK(*alert) : nullptr;
            return button ? button->mapToGlobal(button->rect().center()) : QPoint();
        });
        if (ok.isNull()) return;
        clickOnScreen(ok);
        check(waitFor([] { return onMain([] { return shownalert::shownAlert() == nullptr; }); },
                      30000),
              "the notice closes by its OK");
    }

    void withAnOpenerAndTheSite() {
        const QString bin = QDir::homePath() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        {
            QFile opener(bin + QStringLiteral("/xdg-open"));
            opener.open(QIODevice::WriteOnly);
            opener.write(
                QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(openedFile()).toUtf8());
            opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        }
        std::unique_ptr<Site> site(onMain([] { return new Site; }));
        onMain([&] {
            qputenv("PATH", (bin + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
            encodedecode::resWrite(site->address(), SettingsIds::ProductSiteAddress, QFileInfo(),
                                   true);
            site->notes =
                productsite::releaseNotes(QCoreApplication::applicationVersion(), false).toString();
        });
        const QString before = readAll(errorsFile());
        choose("HelpReleaseNotes");
        const auto title = [] {
            return onMain([] {
                ReviewWindow* window = ReviewWindow::instance();
                return window && window->isVisible() ? window->windowTitle() : QString();
            });
        };
        check(waitFor([&] { return title() == QLatin1String("Notes Part One"); }, 30000, 100),
              "Help > Release Notes shows the notes in the web window: " + title().toStdString());
        // The web engine starts with the program's first web window and reports itself then,
        // as root also the sandbox it was told to leave off: none of it is the operator's.
        const QString started = readAll(errorsFile()).mid(before.size());
        for (const char* line : {"Sandboxing disabled", "GL Type", "Init Parameters"})
            check(!started.contains(QLatin1String(line)),
                  std::string("the web engine's start writes no \"") + line +
                      "\" to the error output: " + started.toStdString());
        pause(1000);
        clickLink("more");
        check(waitFor([&] { return title() == QLatin1String("Notes Part Two"); }, 15000, 100),
              "a link that holds the notes' address loads in the window: " + title().toStdString());
        check(readAll(openedFile()).isEmpty(), "and goes to no browser");
        onMain([] { ReviewWindow::instance()->HTMLViewer1()->back(); });
        check(waitFor([&] { return title() == QLatin1String("Notes Part One"); }, 15000, 100),
              "back on the first part");
        pause(500);
        clickLink("faq");
        const QString faq = site->address() + QStringLiteral("/faq");
        check(waitFor([&] { return readAll(openedFile()).contains(faq); }, 15000, 100),
              "a link to another page of the site goes to the desktop's opener");
        pause(1000);
        check(title() == QLatin1String("Notes Part One"),
              "and the window stays on the notes: " + title().toStdString());
        onMain([&] {
            if (ReviewWindow* window = ReviewWindow::instance()) window->close();
            site.reset();
        });
    }

    // A click on the page's link of that id, where the window shows it.
    void clickLink(const char* id) {
        QPoint at;
        bool placed = false;
        onMain([&] {
            QWebEngineView* view = ReviewWindow::instance()->HTMLViewer1();
            view->page()->runJavaScript(
                QStringLiteral("(function(){var r=document.getElementById('%1')"
                               ".getBoundingClientRect();return [r.left+r.width/2,"
                               "r.top+r.height/2];})()")
                    .arg(QLatin1String(id)),
                [&, view](const QVariant& v) {
                    const QVariantList xy = v.toList();
                    at = view->mapToGlobal(
                        QPoint(int(xy.value(0).toDouble()), int(xy.value(1).toDouble())));
                    placed = xy.size() == 2;
                });
        });
        if (!waitFor([&] { return onMain([&] { return placed; }); }, 10000)) {
            check(false, std::string("the page shows the link ") + id);
            return;
        }
        clickOnScreen(at);
    }

    form1& w_;
};

}  // namespace

int main(int argc, char** argv) {
    // The program's error output goes to a file that the steps read back.
    return probeprogram::runOnTheOpenedWindow<HelpPages>(argc, argv, [] {
        std::FILE* errors = std::freopen(qPrintable(errorsFile()), "w", stderr);
        if (errors) std::setvbuf(errors, nullptr, _IONBF, 0);
        return errors != nullptr;
    });
}
