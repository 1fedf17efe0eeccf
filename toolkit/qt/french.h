// Qt's own texts in French.
#pragma once

#include <QTranslator>
#include <mutex>

namespace toolkit::qt {

// Qt's own texts in French (the boxes' buttons, the names of the keys in the menus' shortcuts),
// read from Qt's translations when Qt first asks for one of them: when a box, a dialog or a menu
// first shows, not as the program starts. Where Qt has no French translation, its texts stay as
// they are.
class FrenchLater final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override;
    bool isEmpty() const override { return false; }  // so that installing it tells the widgets

private:
    mutable std::once_flag read_;
    mutable QTranslator french_;
    mutable bool loaded_ = false;
};

}  // namespace toolkit::qt
