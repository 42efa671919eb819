// Ownership of the window layer's objects. A component belongs to its owner,
// which destroys what it owns, last created first, when it is destroyed
// itself: the application owns the forms, a form its controls, timers and
// menus. Deleting a component earlier takes it out of its owner.
#pragma once

#include "rtl/Object.h"

#include <functional>
#include <string>
#include <vector>

// Every event of the layer: the sender and nothing else.
using TNotifyEvent = std::function<void(TObject *Sender)>;

class TComponent : public TObject {
public:
  explicit TComponent(TComponent *AOwner);
  ~TComponent() override;

  TComponent *Owner() const { return FOwner; }
  const std::string &Name() const { return FName; }
  void SetName(std::string Value) { FName = std::move(Value); }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent *Components(int Index) const { return FComponents.at(static_cast<size_t>(Index)); }

protected:
  // Destroys the owned components, the last created first. A class that
  // holds a widget calls it before it lets the widget go, so no child
  // outlives the widget it lives in.
  void DestroyComponents();

private:
  void Remove(TComponent *Component);

  TComponent *FOwner;
  std::string FName;
  std::vector<TComponent *> FComponents;
};
