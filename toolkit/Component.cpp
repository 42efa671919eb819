#include "toolkit/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent *AOwner) : FOwner(AOwner) {
  if (FOwner)
    FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner)
    FOwner->Remove(this);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent *Last = FComponents.back();
    FComponents.pop_back();
    Last->FOwner = nullptr;
    delete Last;
  }
}

void TComponent::Remove(TComponent *Component) {
  const auto Found = std::find(FComponents.begin(), FComponents.end(), Component);
  if (Found != FComponents.end())
    FComponents.erase(Found);
}
