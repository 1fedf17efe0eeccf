/*
 * Makes one run of the program the owner of a name on the session bus, and has later runs pass it
 * their file over D-Bus. handedOver() either takes the name or calls the run that holds it; in
 * that run ApplicationAdaptor receives the call, brings the window forward and puts the files in
 * Parts::waiting. Parts::deliver() empties that queue from the event loop, one file at a time,
 * once serve() has given it a function to open them with.
 */
#include "toolkit/qt/single_instance.h"

#include <QApplication>
#include <QByteArray>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "toolkit/qt/form.h"

namespace toolkit::qt {

namespace {

const QString service = QString::fromLatin1(desktop_id);
const QString object_path = QStringLiteral("/io/github/varlune/Varlune");
const QString interface = QStringLiteral("org.freedesktop.Application");

// Whether a session bus is to be had without starting one: its address given, or the user's bus
// in the runtime folder.
bool session_bus_given() {
    const char* const address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
    // The form of exists() that takes an error code does not throw, so a folder that can't be read
    // counts as no bus.
    std::error_code error;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// A local path as a file URI, its bytes percent-encoded, and back; a URI that is no local file's
// gives nothing.
QString uri_of(const std::string& path) {
    return QStringLiteral("file://") +
           QString::fromLatin1(QByteArray::fromStdString(path).toPercentEncoding("/-._~!$&'()*+,;=:@"));
}
std::string path_of(const QString& uri) {
    QString rest = uri;
    if (!rest.startsWith(QStringLiteral("file://"))) return {};
    rest = rest.mid(7);
    // Nine characters are dropped, not ten, to keep the slash that starts the path:
    // "localhost/tmp/a" gives "/tmp/a". Another host's name leaves no leading slash and is refused
    // below.
    if (rest.startsWith(QStringLiteral("localhost/"))) rest = rest.mid(9);
    if (!rest.startsWith(QLatin1Char('/'))) return {};
    return QByteArray::fromPercentEncoding(rest.toLatin1()).toStdString();
}

}  // namespace

// The interface as the running game serves it.
class ApplicationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    ApplicationAdaptor(QObject* parent, SingleInstance::Parts& parts) : QDBusAbstractAdaptor(parent), parts_(parts) {}

public slots:
    void Activate(const QVariantMap& platform_data);
    void Open(const QStringList& uris, const QVariantMap& platform_data);
    void ActivateAction(const QString& action_name, const QVariantList& parameter, const QVariantMap& platform_data);

private:
    SingleInstance::Parts& parts_;
};

struct SingleInstance::Parts {
    QWidget& window;
    // Also the parent of the adaptor and the context of the timers, so that both end with Parts.
    QObject served;  // the object at object_path
    bool registered = false;
    std::function<void(const std::string&)> open;
    std::vector<std::string> waiting;  // handed over before serve(), or while a box was open

    explicit Parts(QWidget& shown) : window(shown) {}

    void to_the_front() {
        // Clears the minimized flag alone, so a maximized window comes back maximized.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    }
    // Gives the files waiting to open, once there is one to take them and no box is open.
    void deliver() {
        if (!open || waiting.empty()) return;
        if (QApplication::activeModalWidget()) {
            // Tries again every 200 ms until the box is closed; the files keep their order
            // meanwhile.
            QTimer::singleShot(200, &served, [this] { deliver(); });
            return;
        }
        // Taken off the queue before open() runs: should that show a box with an event loop of its
        // own, a deliver() called from there won't give the same file twice.
        const std::string file = waiting.front();
        waiting.erase(waiting.begin());
        open(file);
        if (!waiting.empty()) QTimer::singleShot(0, &served, [this] { deliver(); });
    }
};

void ApplicationAdaptor::Activate(const QVariantMap&) { parts_.to_the_front(); }

void ApplicationAdaptor::Open(const QStringList& uris, const QVariantMap&) {
    parts_.to_the_front();
    for (const QString& uri : uris)
        if (std::string path = path_of(uri); !path.empty()) parts_.waiting.push_back(std::move(path));
    // Put off to the event loop so that the call is answered at once: the run that made it waits
    // for the reply, not for the file to be opened.
    QTimer::singleShot(0, &parts_.served, [this] { parts_.deliver(); });
}

// No action is told apart here: whatever its name, the window comes to the front.
void ApplicationAdaptor::ActivateAction(const QString&, const QVariantList&, const QVariantMap&) { parts_.to_the_front(); }

SingleInstance::SingleInstance(toolkit::Form& window)
    : parts_(std::make_unique<Parts>(dynamic_cast<toolkit::qt::Form&>(window).window())) {}

SingleInstance::~SingleInstance() {
    // A run that never got the name has nothing to give back.
    if (!parts_->registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(object_path);
    bus.unregisterService(service);
}

bool SingleInstance::handedOver(const std::string& file) {
    if (!session_bus_given()) return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    // The object first, so that a start that finds the name finds the object behind it too.
    new ApplicationAdaptor(&parts_->served, *parts_);
    if (!bus.registerObject(object_path, &parts_->served)) return false;
    // Without queueing, a name already held is refused at once instead of falling to this run
    // later; without replacement, a later start can't take it from this one.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> taken =
        bus.interface()->registerService(service, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (taken.isValid() && taken.value() == QDBusConnectionInterface::ServiceRegistered) {
        parts_->registered = true;
        return false;
    }
    // This run is not the one to serve, so its object goes before the holder of the name is
    // called.
    bus.unregisterObject(object_path);
    QDBusInterface running(service, object_path, interface, bus);
    running.setTimeout(5000);
    std::error_code error;
    // Made absolute here because the other run may have another working directory: "../b" given in
    // /home/a is sent as /home/b.
    const std::filesystem::path absolute = file.empty() ? std::filesystem::path() : std::filesystem::absolute(file, error);
    const QDBusMessage answer =
        file.empty() ? running.call(QStringLiteral("Activate"), QVariantMap())
                     : running.call(QStringLiteral("Open"), QStringList{uri_of(absolute.lexically_normal().string())}, QVariantMap());
    // An error or a timeout is no reply message, so the result is false and this run carries on by
    // itself, without the name.
    return answer.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::serve(std::function<void(const std::string& file)> open) {
    parts_->open = std::move(open);
    // Files that came before this call are given from the event loop, not from inside serve().
    QTimer::singleShot(0, &parts_->served, [this] { parts_->deliver(); });
}

}  // namespace toolkit::qt

#include "single_instance.moc"
