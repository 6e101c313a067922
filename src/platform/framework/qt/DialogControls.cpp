#include "framework/qt/DialogControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/DialogTemplate.h"
#include "framework/ResourceModule.h"
#include "framework/qt/DialogIcon.h"

namespace {

bool HasStyle(const DialogItemTemplate& item, unsigned style) {
    return (item.style & style) != 0;
}

// A control outside the tab order still takes the focus when clicked, so
// that the text of an edit can be selected and copied.
Qt::FocusPolicy FocusOf(const DialogItemTemplate& item) {
    return IsTabStop(item) ? Qt::StrongFocus : Qt::ClickFocus;
}

QWidget* MakeButton(const DialogItemTemplate& item, QWidget* parent) {
    auto* button = new QPushButton(QString::fromStdString(item.text), parent);
    button->setDefault(item.kind == DialogItemKind::DefPushButton);
    button->setFocusPolicy(FocusOf(item));
    return button;
}

QWidget* MakeStaticText(const DialogItemTemplate& item, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setText(QString::fromStdString(item.text));
    return label;
}

QWidget* MakeEdit(const DialogItemTemplate& item, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(item.text), parent);
    edit->setReadOnly(HasStyle(item, ES_READONLY));
    edit->setFrame(HasStyle(item, WS_BORDER));
    // The field scrolls as the text grows past its edge, with or without
    // ES_AUTOHSCROLL: a line edit has no mode that stops the typing there.
    edit->setFocusPolicy(FocusOf(item));
    return edit;
}

// The icon is named for assistive technology by the first line of the
// string of its id, where there is one: for the program's icon, the
// program's name, which the frame's title starts with too.
QWidget* MakeIcon(const DialogItemTemplate& item, const ResourceModule& resources,
                  QWidget* parent) {
    auto found = resources.icons.find(item.iconId);
    QString path =
        found != resources.icons.end() ? QString::fromStdString(found->second) : QString();
    auto* icon = new DialogIcon(path, item.iconId, parent);
    const std::string text = resources.LoadString(static_cast<unsigned>(item.iconId));
    icon->setAccessibleName(QString::fromStdString(text.substr(0, text.find('\n'))));
    return icon;
}

// The text a static shows when its mnemonic leads nowhere: "&&" is one "&"
// and a single "&" only marks the letter after it.
QString WithoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

}  // namespace

QWidget* MakeDialogControl(const DialogItemTemplate& item, const ResourceModule& resources,
                           QWidget* parent) {
    QWidget* control = nullptr;
    switch (item.kind) {
        case DialogItemKind::PushButton:
        case DialogItemKind::DefPushButton:
            control = MakeButton(item, parent);
            break;
        case DialogItemKind::StaticText:
            control = MakeStaticText(item, parent);
            break;
        case DialogItemKind::Edit:
            control = MakeEdit(item, parent);
            break;
        case DialogItemKind::Icon:
            control = MakeIcon(item, resources, parent);
            break;
    }
    if (item.id != 0) control->setObjectName(QString::number(item.id));
    return control;
}

bool IsTabStop(const DialogItemTemplate& item) {
    return HasStyle(item, WS_TABSTOP) && item.kind != DialogItemKind::StaticText &&
           item.kind != DialogItemKind::Icon;
}

void LinkMnemonics(const std::vector<DialogItemTemplate>& items,
                   const std::vector<QWidget*>& controls) {
    for (size_t i = 0; i < items.size(); ++i) {
        const DialogItemTemplate& item = items[i];
        if (item.kind != DialogItemKind::StaticText || HasStyle(item, SS_NOPREFIX) ||
            item.text.find('&') == std::string::npos)
            continue;
        auto* label = static_cast<QLabel*>(controls[i]);
        QWidget* target = nullptr;
        for (size_t next = i + 1; next < items.size() && target == nullptr; ++next)
            if (IsTabStop(items[next])) target = controls[next];
        // With a buddy the label itself underlines the letter and takes the key.
        if (target != nullptr)
            label->setBuddy(target);
        else
            label->setText(WithoutMnemonic(label->text()));
    }
}

void NameEditsByLabels(const std::vector<DialogItemTemplate>& items,
                       const std::vector<QWidget*>& controls) {
    for (size_t i = 1; i < items.size(); ++i) {
        const DialogItemTemplate& label = items[i - 1];
        if (items[i].kind != DialogItemKind::Edit || label.kind != DialogItemKind::StaticText)
            continue;
        QString text = QString::fromStdString(label.text);
        if (!HasStyle(label, SS_NOPREFIX)) text = WithoutMnemonic(text);
        controls[i]->setAccessibleName(text);
    }
}
