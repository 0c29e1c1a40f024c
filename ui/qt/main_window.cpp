#include "ui/qt/main_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ui/accessible_names.h"
#include "ui/placement.h"
#include "ui/qt/button.h"
#include "ui/qt/edit_box.h"
#include "ui/qt/label.h"
#include "ui/qt/program_icon.h"
#include "ui/qt/text_boundary.h"
#include "ui/qt/window_shell.h"
#include "ui/window_keys.h"

namespace quillorn::qt {
namespace {

// How long after showing the window a frame that the window manager adds late is still taken
// out of the client size; later size changes are the user's.
constexpr int kPlacingMilliseconds = 500;

Qt::WindowFlags FlagsFor(const ui::WindowDefinition& definition) {
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (definition.minimize_button) flags |= Qt::WindowMinimizeButtonHint;
  if (definition.maximize_button) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

MainWindow::MainWindow(const ui::WindowDefinition& definition, ui::HandlerRoutine click)
    : QWidget(nullptr, FlagsFor(definition)),
      definition_(definition),
      tab_order_(ui::TabOrder(definition)),
      focus_memory_(tab_order_) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(FromCodePage936(definition.caption));
  // The icon before the window is shown, so the title bar and the task bar never show a generic
  // one; the icon reads each size only when the window system asks for it (program_icon.h).
  setWindowIcon(ProgramIcon());

  // The client area is the system's button face, like every label on it.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);

  controls_.reserve(definition.controls.size());
  for (const ui::ControlDefinition& control : definition.controls) CreateControl(control, click);
  for (const std::size_t i : tab_order_) tab_stops_.push_back(controls_[i].widget);

  resize(definition.width, definition.height);
}

MainWindow::~MainWindow() { NoteWindowDestroyed(this); }

// The focus memory: the focused control when the window loses activation, and back to it (or to
// the first of the Tab order) when the window is activated again.
bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) {
    focus_memory_.Deactivated(IndexOf(focusWidget()));
  }
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate) FocusRemembered();
  return handled;
}

void MainWindow::CreateControl(const ui::ControlDefinition& definition, ui::HandlerRoutine click) {
  QWidget* widget = nullptr;
  EditBox* box = nullptr;
  switch (definition.kind) {
    case ui::ControlKind::kLabel:
      widget = new Label(FromCodePage936(definition.text), definition.alignment, this);
      break;
    case ui::ControlKind::kEditBox:
      widget = box = new EditBox(definition.read_only, this);
      break;
    case ui::ControlKind::kButton: {
      auto* button = new Button(FromCodePage936(definition.text), this);
      if (definition.click != ui::Handler::kNone && click != nullptr) {
        QObject::connect(button, &QPushButton::clicked, button, [click] { click(); });
      }
      widget = button;
      break;
    }
  }
  // A box too low for one line of its font and its frame is made exactly that high.
  const int height = box != nullptr ? box->HeightFor(definition.height) : definition.height;
  widget->setGeometry(definition.left, definition.top, definition.width, height);
  // A screen reader names each box by its headings; read-only and the role come with the kind.
  if (const std::string name = ui::AccessibleName(definition_, definition); !name.empty()) {
    widget->setAccessibleName(FromCodePage936(name));
  }
  widget->setEnabled(definition.enabled);
  if (!definition.tab_stop) widget->setFocusPolicy(Qt::NoFocus);
  widget->setVisible(definition.visible);
  // Created in order, so each control lies above the ones before it; raise() states it.
  widget->raise();
  if (definition.tab_stop) widget->installEventFilter(this);
  controls_.push_back({&definition, widget, box});
}

std::optional<std::size_t> MainWindow::IndexOf(const QWidget* widget) const noexcept {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].widget == widget) return i;
  }
  return std::nullopt;
}

QWidget* MainWindow::FindControl(std::string_view name) const noexcept {
  for (const Control& c : controls_) {
    if (name == c.definition->name) return c.widget;
  }
  return nullptr;
}

EditBox* MainWindow::FindEditBox(std::string_view name) const noexcept {
  for (const Control& c : controls_) {
    if (name == c.definition->name) return c.box;
  }
  return nullptr;
}

void MainWindow::ShowCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect full = screen != nullptr ? screen->geometry() : QRect(0, 0, 0, 0);
  const ui::ScreenPoint at =
      ui::CentreOnScreen(full.width(), full.height(), definition_.width, definition_.height);
  placed_ = full.topLeft() + QPoint(at.x, at.y);
  move(placed_);
  FocusRemembered();
  placing_ = true;
  show();
  FitOuterSize();
  activateWindow();
  QTimer::singleShot(kPlacingMilliseconds, this, [this] { placing_ = false; });
}

// The definition gives the outer size; Qt sizes the client area. Take the frame the window
// manager gives out of the client size, and keep the frame's corner where it was placed.
void MainWindow::FitOuterSize() {
  const QRect frame = frameGeometry();
  const QSize client(definition_.width - (frame.width() - width()),
                     definition_.height - (frame.height() - height()));
  if (client != size()) resize(client);
  if (frameGeometry().topLeft() != placed_) move(placed_);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (placing_) FitOuterSize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (placing_) FitOuterSize();
}

// The control the window gives the focus to as it is activated, as the window layer remembers it.
void MainWindow::FocusRemembered() {
  if (const std::optional<std::size_t> target = focus_memory_.FocusOnActivation()) {
    controls_[*target].widget->setFocus(Qt::ActiveWindowFocusReason);
  }
}

namespace {

// The key of a key press as the window's key table names it, with the modifiers held.
struct TableKey {
  ui::WindowKey key;
  ui::KeyModifiers modifiers;
};

TableKey TableKeyOf(const QKeyEvent& event) {
  // The keypad is no modifier.
  const Qt::KeyboardModifiers held = event.modifiers();
  ui::KeyModifiers modifiers = ui::kNoModifiers;
  if (held & Qt::ShiftModifier) modifiers |= ui::kShift;
  if (held & Qt::ControlModifier) modifiers |= ui::kCtrl;
  if (held & Qt::AltModifier) modifiers |= ui::kAlt;
  if (held & Qt::MetaModifier) modifiers |= ui::kLogo;
  switch (event.key()) {
    case Qt::Key_Tab:
      return {ui::WindowKey::kTab, modifiers};
    case Qt::Key_Backtab:  // Shift+Tab as X11 delivers it, with Shift held or not
      return {ui::WindowKey::kTab, static_cast<ui::KeyModifiers>(modifiers | ui::kShift)};
    case Qt::Key_Escape:
      return {ui::WindowKey::kEscape, modifiers};
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return {ui::WindowKey::kEnter, modifiers};
    case Qt::Key_F1:
      return {ui::WindowKey::kF1, modifiers};
    default:
      return {ui::WindowKey::kOther, modifiers};
  }
}

}  // namespace

bool MainWindow::TakeKey(const QKeyEvent& event) {
  const TableKey key = TableKeyOf(event);
  switch (ui::WindowKeyAction(definition_, key.key, key.modifiers)) {
    case ui::KeyAction::kFocusNext:
      MoveFocus(ui::TabDirection::kForward);
      return true;
    case ui::KeyAction::kFocusPrevious:
      MoveFocus(ui::TabDirection::kBackward);
      return true;
    case ui::KeyAction::kClose:
      close();  // exactly what the close button does
      return true;
    case ui::KeyAction::kNone:
      return false;
  }
  return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && TakeKey(*static_cast<QKeyEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (!TakeKey(*event)) QWidget::keyPressEvent(event);
}

// Only the window's key table moves the focus from control to control. A control asks for the
// next one on keys of its own (a push button on the arrow keys); those keys are the control's,
// and it does nothing with them.
bool MainWindow::focusNextPrevChild(bool) { return true; }

void MainWindow::MoveFocus(ui::TabDirection direction) {
  const std::optional<QWidget*> next = ui::NextTabStop(tab_stops_, focusWidget(), direction);
  if (!next) return;
  (*next)->setFocus(direction == ui::TabDirection::kForward ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
}

}  // namespace quillorn::qt
