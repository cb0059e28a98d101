#include "app/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include "app/form1.h"
#include "app/label_group.h"
#include "app/picture.h"
#include "app/shown_slider.h"
#include "app/wavefront_window.h"

namespace app {

namespace {

// On Linux Qt names a list by its current item, so a screen reader says "Plat,
// combo box" and never what is chosen. Its name here is what a widget's is: its
// accessible name, else its buddy label's text.
class NamedList : public QAccessibleWidget {
public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? list()->currentText() : QAccessibleWidget::text(kind);
    }

    // The items' view, as Qt's own interface gives it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == list()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            list()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// Qt reads a slider's position as its value; here the value is the one shown (the
// gain 0,50, not its step 10), and its text is the label's, in the window's language.
class ShownValue : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ShownValue(ShownSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? slider()->shownText() : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider()->shownValue(); }
    void setCurrentValue(const QVariant& value) override {
        slider()->setValue(slider()->positionNearest(value.toDouble()));
    }
    QVariant maximumValue() const override { return slider()->shownValue(slider()->maximum()); }
    QVariant minimumValue() const override { return slider()->shownValue(slider()->minimum()); }
    QVariant minimumStepSize() const override { return slider()->smallestStep(); }

private:
    ShownSlider* slider() const { return static_cast<ShownSlider*>(widget()); }
};

// One text, the group's name; its labels are not offered one by one.
class ReadAsOne : public QAccessibleWidget {
public:
    explicit ReadAsOne(LabelGroup* group) : QAccessibleWidget(group, QAccessible::StaticText) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

template <class T>
bool is(const QString& className) {
    return className == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* windowAccessible(const QString& className, QObject* object) {
    if (is<TForm1>(className)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (is<WavefrontWindow>(className)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    }
    if (is<Picture>(className)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    if (is<ShownSlider>(className)) {
        return new ShownValue(static_cast<ShownSlider*>(object));
    }
    if (is<LabelGroup>(className)) {
        return new ReadAsOne(static_cast<LabelGroup*>(object));
    }
    if (auto* list = qobject_cast<QComboBox*>(object);
        list != nullptr && className == QLatin1String("QComboBox") && !list->isEditable()) {
        return new NamedList(list);
    }
    return nullptr;
}

}  // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&windowAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace app
