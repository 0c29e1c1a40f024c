#pragma once
// The main window, built from its definition: the frame settings, the 27 controls in creation
// order (later ones stacked on top), and the window layer's rules for its keys (ui/window_keys.h,
// seen before the focused control), its Tab order (ui/tab_order.h) and the control that gets the
// focus back on activation (ui/focus_memory.h). Closing destroys the window at once, with no
// question.
#include <QRect>
#include <QWidget>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/focus_memory.h"
#include "ui/tab_order.h"
#include "ui/window_definition.h"
#include "ui/window_shell_record.h"

class QKeyEvent;

namespace quillorn::qt {

class EditBox;

class MainWindow final : public QWidget {
 public:
  // Creates the window hidden, with all its controls; `click` runs on a click of the button
  // whose definition names a handler.
  MainWindow(const ui::WindowDefinition& definition, ui::HandlerRoutine click);
  ~MainWindow() override;

  const ui::WindowDefinition& definition() const noexcept { return definition_; }
  // The control with this code page 936 name, or nullptr.
  QWidget* FindControl(std::string_view name) const noexcept;
  // The edit box with this name, or nullptr when no edit box has it.
  EditBox* FindEditBox(std::string_view name) const noexcept;
  // The controls that take the focus by the keyboard, in Tab order.
  const std::vector<QWidget*>& tab_stops() const noexcept { return tab_stops_; }

  // Places the window centred on the primary screen, shows and activates it with the focus in
  // the first control of the Tab order, and makes its outer size that of the definition.
  void ShowCentred();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Control {
    const ui::ControlDefinition* definition;
    QWidget* widget;
    EditBox* box;  // nullptr unless the control is an edit box
  };

  void CreateControl(const ui::ControlDefinition& definition, ui::HandlerRoutine click);
  // The index in creation order of `widget`, or none.
  std::optional<std::size_t> IndexOf(const QWidget* widget) const noexcept;
  bool TakeKey(const QKeyEvent& key);
  void MoveFocus(ui::TabDirection direction);
  void FocusRemembered();
  void FitOuterSize();

  const ui::WindowDefinition& definition_;
  std::vector<Control> controls_;
  std::vector<std::size_t> tab_order_;  // creation-order indices in Tab order
  std::vector<QWidget*> tab_stops_;     // the same controls
  ui::FocusMemory focus_memory_;
  QPoint placed_;
  bool placing_ = false;
};

}  // namespace quillorn::qt
