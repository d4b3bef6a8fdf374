/*
 * Signs a time text: String2Sign joins it to two settings, and HS256 returns the Base64 of an
 * HMAC-SHA256 keyed with the secret from the same settings.
 */
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "ads_analytics/VelmoPluginAndroid.h"
#include "engine/io/codec/base64.h"

std::string VelmoPluginAndroid::HS256(const std::string& raw, const std::string* sk) {
  static const std::string kNoKey;
  const std::string& key = sk ? *sk : kNoKey;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty key is a valid HMAC key (zero bytes); HMAC wants a non-null pointer for it.
  static const unsigned char kEmpty = 0;
  const unsigned char* keyBytes = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
  // A null sk has become the empty key by now. If HMAC fails, the result is an empty string.
  if (!HMAC(EVP_sha256(), keyBytes, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(raw.data()),
            raw.size(), mac, &length))
    return {};
  return engine::Base64Encode(std::span<const std::uint8_t>(mac, length));
}

std::string VelmoPluginAndroid::String2Sign(const std::string& sign_time) {
  const Settings& s = CurrentSettings();
  // Order and commas are part of the signed text: "a", "b" and time "1" sign as "a,b,1".
  return HS256(s.AK + "," + s.appId + "," + sign_time, &s.SK);
}
