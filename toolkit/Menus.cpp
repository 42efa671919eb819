#include "toolkit/Menus.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Text.h"

#include <QAction>
#include <QMenuBar>

#include <algorithm>

TMenuItem::TMenuItem(TMainMenu *Menu) : TComponent(Menu), FMenu(Menu), FAction(std::make_unique<QAction>()) {
  QObject::connect(FAction.get(), &QAction::triggered, FAction.get(), [this] { CallEvent(OnClick, this); });
  if (FMenu)
    FMenu->ItemAdded(this);
}

TMenuItem::~TMenuItem() {
  if (FMenu)
    FMenu->ItemRemoved(this);
}

void TMenuItem::SetCaption(std::string Value) {
  FCaption = std::move(Value);
  FAction->setText(ToQt(FCaption)); // "&" marks the access key in Qt too
}

bool TMenuItem::Enabled() const { return FAction->isEnabled(); }
void TMenuItem::SetEnabled(bool Value) { FAction->setEnabled(Value); }
bool TMenuItem::Visible() const { return FAction->isVisible(); }
void TMenuItem::SetVisible(bool Value) { FAction->setVisible(Value); }

void TMenuItem::Click() { FAction->trigger(); }

TMainMenu::TMainMenu(TComponent *AOwner) : TComponent(AOwner) {}

TMainMenu::~TMainMenu() {
  if (FForm)
    FForm->MenuDestroyed(this);
  DestroyComponents();
}

void TMainMenu::ItemAdded(TMenuItem *Item) {
  FItems.push_back(Item);
  if (FForm)
    FForm->MenuBar()->addAction(Item->Action());
}

void TMainMenu::ItemRemoved(TMenuItem *Item) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
  if (FForm)
    FForm->MenuBar()->removeAction(Item->Action());
}
