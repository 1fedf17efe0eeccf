#include "toolkit/qt/french.h"

#include <QLibraryInfo>
#include <QLocale>
#include <string_view>

namespace toolkit::qt {

QString FrenchLater::translate(const char* context, const char* source, const char* disambiguation, int n) const {
    // What Qt asks as soon as a translator is installed: French is written left to right.
    if (std::string_view(source) == "QT_LAYOUT_DIRECTION") return QStringLiteral("LTR");
    std::call_once(read_, [this] {
        if (!french_.load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        loaded_ = true;
    });
    return loaded_ ? french_.translate(context, source, disambiguation, n) : QString();
}

}  // namespace toolkit::qt
