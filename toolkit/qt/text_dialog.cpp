// A line of text asked for in a dialog of its own: an address, a code.
#include <QInputDialog>
#include <QLineEdit>

#include "toolkit/qt/form.h"
#include "toolkit/qt/widgets.h"

namespace toolkit::qt {

std::optional<std::string> Form::askText(std::string_view title, std::string_view prompt, std::string_view proposed) {
    QInputDialog dialog(window_.get());
    dialog.setWindowTitle(qtext(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(qtext(prompt));
    dialog.setTextValue(qtext(proposed));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    if (auto* line = dialog.findChild<QLineEdit*>()) line->setMaxLength(static_cast<int>(longest_text));
    showModal(dialog);
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

}  // namespace toolkit::qt
