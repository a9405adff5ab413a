// The parts of the platform every face shares: ownership and names.
#include "platform/forms.h"

namespace koyomi::platform {

TComponent::TComponent(TComponent* Owner) : m_Owner(Owner) {
  if (Owner) Owner->m_Components.emplace_back(this);
}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!m_Components.empty()) {
    std::unique_ptr<TComponent> Last = std::move(m_Components.back());
    m_Components.pop_back();
    Last->m_Owner = nullptr;
  }
}

}  // namespace koyomi::platform
