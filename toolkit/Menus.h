// Main menus: a bar of commands, each a TMenuItem with a caption in which
// "&" marks the access key ("&Konec", "O progr&amu"). A form shows one main
// menu at a time (TForm::SetMenu); exchanging it keeps the bar and swaps
// its commands.
#pragma once

#include "toolkit/Component.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class TForm;
class TMainMenu;

class TMenuItem : public TComponent {
public:
  // Appends the item to Menu's bar; Menu owns it.
  explicit TMenuItem(TMainMenu *Menu);
  ~TMenuItem() override;

  const std::string &Caption() const { return FCaption; }
  void SetCaption(std::string Value);
  bool Enabled() const;
  void SetEnabled(bool Value);
  bool Visible() const;
  void SetVisible(bool Value);

  // What choosing the command does, by mouse, access key or here.
  void Click();
  TNotifyEvent OnClick;

  QAction *Action() const { return FAction.get(); }

private:
  TMainMenu *FMenu;
  std::unique_ptr<QAction> FAction;
  std::string FCaption;
};

class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent *AOwner);
  ~TMainMenu() override;

  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem *Items(int Index) const { return FItems.at(static_cast<size_t>(Index)); }
  // The form whose bar shows this menu; null when none does.
  TForm *Form() const { return FForm; }

private:
  friend class TMenuItem;
  friend class TForm;
  void ItemAdded(TMenuItem *Item);
  void ItemRemoved(TMenuItem *Item);

  std::vector<TMenuItem *> FItems;
  TForm *FForm = nullptr;
};
