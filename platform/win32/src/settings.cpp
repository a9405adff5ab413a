// The user's settings on the Win32 face: values of the key
// HKEY_CURRENT_USER\Software\Koyomi, each option a REG_DWORD of 0 or 1. A
// value is written in one call, which the registry makes atomic.
#include "impl.h"
#include "platform/settings.h"

namespace koyomi::platform {

namespace {

constexpr wchar_t kKey[] = L"Software\\Koyomi";

std::string Reason(LSTATUS Status) {
  return Status == ERROR_ACCESS_DENIED ? "access denied"
                                       : "error " + std::to_string(static_cast<long>(Status));
}

class TRegistryStore final : public TSettingsStore {
 public:
  TRegistryStore() {
    const LSTATUS Status = RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &m_Key);
    if (Status != ERROR_SUCCESS) m_Key = nullptr;
    // A key that is not there is no setting; one that cannot be opened is
    // unreadable.
    m_State = Status == ERROR_SUCCESS || Status == ERROR_FILE_NOT_FOUND ? TState::Read
                                                                          : TState::Unreadable;
  }
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;
  ~TRegistryStore() override {
    if (m_Key) RegCloseKey(m_Key);
  }

  std::string Where() const override { return "HKEY_CURRENT_USER\\Software\\Koyomi"; }
  TState State() const override { return m_State; }

  std::optional<TStoredValue> Value(std::string_view Name) const override {
    if (!m_Key) return std::nullopt;
    const std::wstring W = win32::Wide(Name);
    DWORD Type = 0, Size = 0;
    if (RegQueryValueExW(m_Key, W.c_str(), nullptr, &Type, nullptr, &Size) != ERROR_SUCCESS)
      return std::nullopt;
    if (Type == REG_DWORD && Size == sizeof(DWORD)) {
      DWORD Number = 0;
      RegQueryValueExW(m_Key, W.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&Number), &Size);
      return TStoredValue{TStoredValue::TKind::Number, {}, Number};
    }
    if (Type == REG_SZ && Size < 4096) {
      std::wstring Text(Size / sizeof(wchar_t) + 1, L'\0');
      DWORD Bytes = static_cast<DWORD>(Text.size() * sizeof(wchar_t));
      if (RegQueryValueExW(m_Key, W.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(Text.data()),
                           &Bytes) != ERROR_SUCCESS)
        return TStoredValue{};
      Text.resize(wcsnlen(Text.c_str(), Text.size()));  // stored with or without its NUL
      return TStoredValue{TStoredValue::TKind::Text, win32::Utf8(Text)};
    }
    return TStoredValue{};
  }

  std::string Write(std::string_view Name, bool Value) override {
    return WriteNumber(Name, Value ? 1 : 0);
  }

  std::string WriteNumber(std::string_view Name, unsigned Value) override {
    HKEY Key = nullptr;
    LSTATUS Status = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &Key, nullptr);
    if (Status != ERROR_SUCCESS) return Reason(Status);
    const DWORD Number = Value;
    Status = RegSetValueExW(Key, win32::Wide(Name).c_str(), 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&Number), sizeof Number);
    RegCloseKey(Key);
    return Status == ERROR_SUCCESS ? std::string() : Reason(Status);
  }

 private:
  HKEY m_Key = nullptr;
  TState m_State = TState::Read;
};

}  // namespace

std::unique_ptr<TSettingsStore> OpenUserSettings() { return std::make_unique<TRegistryStore>(); }

}  // namespace koyomi::platform
