#include "toolkit/qt/application.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/qt/ending.h"
#include "toolkit/qt/fonts_ahead.h"
#include "toolkit/qt/icon_images.h"
#include "toolkit/qt/form.h"
#include "toolkit/qt/settings.h"

namespace toolkit::qt {

namespace {

// Stands between Qt and the terminal while the application starts. Qt reports a display it
// cannot open (after some warnings) as a fatal error, which would end in a core dump with advice
// to reinstall: instead the program ends there with one line saying which display failed, and
// status 1 (after Qt's own messages when QT_DEBUG_PLUGINS is set). Qt's other messages wait, and
// are passed on once it has started.
class Starting {
public:
    explicit Starting(int argc, char** argv) {
        const QString named = QCoreApplication::applicationName();
        name_ = named.isEmpty() ? QString::fromLocal8Bit(argv[0]).section('/', -1).toStdString() : named.toStdString();
        where_ = display(argc, argv);
        previous_ = qInstallMessageHandler(&Starting::handle);
    }
    void done() {
        qInstallMessageHandler(previous_);
        for (const Kept& message : kept_) {
            const QMessageLogContext context(message.file, message.line, message.function, message.category);
            previous_(message.type, context, message.text);
        }
        kept_.clear();
    }

private:
    struct Kept {
        QtMsgType type;
        const char *file, *function, *category;
        int line;
        QString text;
    };

    // The display Qt is to open, as the end of the line that says it could not: the one named on
    // the command line, or else the Wayland one or the X one, the platform's first.
    static std::string display(int argc, char** argv) {
        std::string named;
        const char* platform = std::getenv("QT_QPA_PLATFORM");
        std::string_view first = platform ? platform : "";
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::string_view(argv[i]) == "-display") named = argv[i + 1];
            if (std::string_view(argv[i]) == "-platform") first = argv[i + 1];
        }
        const bool wayland = first.substr(0, 7) == "wayland";
        for (const char* variable : {wayland ? "WAYLAND_DISPLAY" : "DISPLAY", wayland ? "DISPLAY" : "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(variable);
            if (named.empty() && value && *value) named = value;
        }
        if (named.empty()) return " : aucune session graphique n'est indiquée (DISPLAY et WAYLAND_DISPLAY sont vides)";
        return " « " + named + " » : il faut une session graphique, X11 ou Wayland, qui réponde";
    }

    // When Qt has no platform plugin of the name asked for (-platform, QT_QPA_PLATFORM), the line
    // saying so, with the ones it has (which its fatal message lists); else an empty text.
    static QString missingPlugin(const QString& fatal) {
        static const QRegularExpression not_found(QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
        QString name;
        for (const Kept& message : kept_)
            if (const auto found = not_found.match(message.text); found.hasMatch() && name.isEmpty()) name = found.captured(1);
        if (name.isEmpty()) return {};
        QString line = QStringLiteral("Qt n'a pas de module de plateforme « %1 »").arg(name);
        static const QRegularExpression available(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
        if (const auto found = available.match(fatal); found.hasMatch()) {
            QStringList names = found.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts);
            names.sort();
            line += QStringLiteral(" (ceux qu'il a : %1)").arg(names.join(QStringLiteral(", ")));
        }
        return line;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtFatalMsg) {
            kept_.push_back({type, context.file, context.function, context.category, context.line, text});
            return;
        }
        if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
            kept_.push_back({type, context.file, context.function, context.category, context.line, text});
            for (const Kept& message : kept_) std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        }
        if (const QString missing = missingPlugin(text); !missing.isEmpty())
            std::fprintf(stderr, "%s: %s\n", name_.c_str(), missing.toLocal8Bit().constData());
        else
            std::fprintf(stderr, "%s: impossible d'ouvrir l'affichage%s\n", name_.c_str(), where_.c_str());
        std::fflush(stderr);
        std::_Exit(1);  // Qt is half made: nothing of it is to run again
    }

    static inline std::string name_, where_;
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Kept> kept_;
};

// Where the window was left, kept from one run to the next in the settings of the program's
// desktop id: its place and size (its normal ones, when maximized) and whether it was maximized.
class Placement final : public QObject {
public:
    explicit Placement(QWidget& window) : window_(window) { window.installEventFilter(this); }

    // Puts the window back as it was left: its size, and its place only on a screen that is still
    // there (a place the screens no longer show is left to the desktop). Before the window shows.
    void restore() {
        const auto kept = openSettings();
        QSettings& settings = *kept;
        const QRect left = settings.value(geometry).toRect();
        if (left.isValid()) {
            const QScreen* screen = QGuiApplication::screenAt(left.center());
            const QScreen* sized = screen ? screen : QGuiApplication::primaryScreen();
            const QSize size = sized ? left.size().boundedTo(sized->availableGeometry().size()) : left.size();
            if (screen)
                window_.setGeometry(QRect(left.topLeft(), size));
            else
                window_.resize(size);
        }
        if (settings.value(maximized).toBool()) window_.setWindowState(Qt::WindowMaximized);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            const auto settings = openSettings();
            const QRect left = window_.isMaximized() ? window_.normalGeometry() : window_.geometry();
            // Left where it was found: the file stays as it is, unwritten.
            if (settings->value(geometry).toRect() == left && settings->contains(maximized) &&
                settings->value(maximized).toBool() == window_.isMaximized())
                return false;
            settings->setValue(geometry, left);
            settings->setValue(maximized, window_.isMaximized());
            saveSettings(*settings);
        }
        return false;
    }

    static inline const QString geometry = QStringLiteral("window/geometry");
    static inline const QString maximized = QStringLiteral("window/maximized");
    QWidget& window_;
};

// Qt 6.4 reads the desktop's accessibility status once, as it starts, and reaches assistive tools
// only when it was on then: a screen reader started later would not find the game. So the game
// reaches them whenever the desktop's accessibility bus is there, as GTK programs do, unless the
// desktop says not to (NO_AT_BRIDGE=1, GTK's own switch). Needs to run before Qt starts.
bool reach_assistive_tools() {
    if (qEnvironmentVariable("NO_AT_BRIDGE") == QLatin1String("1")) return false;
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return true;
}

// The game's icon, at the sizes its windows show it at 1x and at 2x: 16 and 32 (the title bar, the
// taskbar), 48 (the about page), 64 and 96.
QIcon game_icon() {
    QIcon icon;
    for (const IconImage& image : icon_images()) {
        const QImage pixels(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                            QImage::Format_ARGB32_Premultiplied);  // which Qt reads, never writes
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

// An icon of the style's, asked of the style only once it is first drawn or measured.
class StyleIconLater final : public QIconEngine {
public:
    StyleIconLater(const QStyle& style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(&style), which_(which), widget_(widget) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return false; }  // the style has an icon for each of its standard pixmaps
    QIconEngine* clone() const override { return new StyleIconLater(*this); }
    void virtual_hook(int id, void* data) override {
        if (id == ScaledPixmapHook) {
            auto& asked = *static_cast<ScaledPixmapArgument*>(data);
            asked.pixmap = scaledPixmap(asked.size, asked.mode, asked.state, asked.scale);
        } else if (id == IsNullHook) {
            *static_cast<bool*>(data) = isNull();
        } else {
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    const QIcon& icon() {
        if (!asked_) {
            // The style, or the application's if it has been replaced since.
            icon_ = (style_ ? style_.data() : QApplication::style())->standardIcon(which_, nullptr, widget_);
            asked_ = true;
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;  // the one it is for, if it said
    QIcon icon_;
    bool asked_ = false;
};

// The style Qt chose, but for the icon of the button a menu bar shows when its menus do not fit:
// every menu bar makes that button, hidden, and at once asks the style for its icon, which the
// common style reads from PNG files with a reader left to find their format, loading every image
// format plugin installed to ask each. Here the icon is asked of the style only once the button is
// drawn, which it seldom is.
class GameStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        const bool extension = which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton;
        if (extension && !option) return QIcon(new StyleIconLater(*baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// Qt's own texts in French (the boxes' buttons, the names of the keys in the menus' shortcuts),
// read from Qt's translations when Qt first asks for one of them: when a box, a dialog or a menu
// first shows, not as the program starts. Where Qt has no French translation, its texts stay as
// they are.
class FrenchLater final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        // What Qt asks as soon as a translator is installed: French is written left to right.
        if (std::string_view(source) == "QT_LAYOUT_DIRECTION") return QStringLiteral("LTR");
        std::call_once(read_, [this] {
            if (!french_.load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                return;
            loaded_ = true;
        });
        return loaded_ ? french_.translate(context, source, disambiguation, n) : QString();
    }
    bool isEmpty() const override { return false; }  // so that installing it tells the widgets

private:
    mutable std::once_flag read_;
    mutable QTranslator french_;
    mutable bool loaded_ = false;
};

}  // namespace

struct Application::Parts {
    Parts(int& argc, char** argv) : starting(argc, argv), app(argc, argv) {
        starting.done();
        QApplication::setStyle(new GameStyle(QApplication::style()));  // which it takes over
        // The game speaks French whatever the desktop's language, Qt's own buttons included.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCoreApplication::installTranslator(&french);
        // The icon of every window, and the desktop entry the desktop matches them to.
        QApplication::setWindowIcon(game_icon());
        QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_id));
    }

    FontsAhead fonts;  // first, to run beside all the rest
    bool assistive = reach_assistive_tools();  // before app, which reads it
    Starting starting;  // before the application, which it watches start
    QApplication app;
    FrenchLater french;
    std::optional<Form> window;  // made on first use, once Qt runs
};

Application::Application(int& argc, char** argv) : parts_(std::make_unique<Parts>(argc, argv)) {}

Application::~Application() = default;

toolkit::Form& Application::form() {
    if (!parts_->window) {
        parts_->fonts.wait();  // the window measures its texts as it is laid out
        parts_->window.emplace();
    }
    return *parts_->window;
}

int Application::run() {
    Form& window = static_cast<Form&>(form());
    window.load();
    if (window.failed()) return 1;
    Placement placement(window.window());
    placement.restore();
    window.window().show();
    window.window().activateWindow();  // so that the keys reach it at once, even with no window manager
    // A signal to end closes the window as the user would, and then ends the program.
    const SignalEnding ending([&window] { window.window().close(); });
    return QApplication::exec();
}

}  // namespace toolkit::qt
