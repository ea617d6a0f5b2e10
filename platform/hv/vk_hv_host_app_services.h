#pragma once
// What the database tells about the application that made it and the file
// it came from: the product and version texts, the user name, the language
// the file was saved in.

#include "kernel/vk_rx_object.h"
#include "kernel/vk_string.h"

class VkDbBaseHostAppServices : public VkRxObject {
  VK_RX_DECLARE_MEMBERS(VkDbBaseHostAppServices);

 public:
  virtual VkString product() const { return m_product; }
  virtual VkString versionString() const { return m_version; }
  void setProduct(const VkString& product, const VkString& version) {
    m_product = product;
    m_version = version;
  }

 private:
  VkString m_product = L"WQ BIM Database";
  VkString m_version = L"1.0";
};

class VkHvHostAppServices : public VkDbBaseHostAppServices {
  VK_RX_DECLARE_MEMBERS(VkHvHostAppServices);

 public:
  // The user's name; format 2 is "the name as the user wrote it" (the only
  // form this database keeps, so every format gives it).
  VkString getAppUserName(int format) const;
  void setAppUserName(const VkString& name) { m_userName = name; }

 private:
  VkString m_userName;
};

class VkHvBasicFileInfo {
 public:
  // The language of the application that saved the file ("ENU", "DEU", ...).
  const VkString& getLanguageWhenSaved() const { return m_language; }
  void setLanguageWhenSaved(const VkString& language) { m_language = language; }

 private:
  VkString m_language = L"ENU";
};
