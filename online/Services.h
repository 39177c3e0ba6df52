// Where each online service lives. The program keeps a plain table of addresses: every service on
// one home server, replaced service by service by the settings (`TopTenPath`, `ServerPath`) and by
// the online configuration document that the home server hands out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

struct Settings;

// The home server of a fresh data folder: a local tarvo3-server on its default port.
inline constexpr const char* kDefaultServerOrigin = "http://127.0.0.1:8015";
inline constexpr int kDefaultServerPort = 8015;

// The paths of the services under a server's origin; tarvo3-server answers on exactly these.
namespace service_path {
inline constexpr const char* Account = "/account";
inline constexpr const char* TopTen = "/topten";
inline constexpr const char* Statistics = "/stats";
inline constexpr const char* Tournament = "/tournament";
inline constexpr const char* Config = "/config";
inline constexpr const char* News = "/news";
inline constexpr const char* Photos = "/photos/";     // + "<nick>.jpg" to read; POST here to upload
inline constexpr const char* Packages = "/packages/"; // + the package's file name
inline constexpr const char* Ip = "/ip";
inline constexpr const char* Status = "/status";
} // namespace service_path

// Plain (deciphered) addresses.
struct ServiceAddresses {
    std::string account;
    std::string topTen;
    std::string statistics;
    std::string tournament;
    std::string config;
    std::string news;
    std::string photos;      // folder read with GET "<photos><nick>.jpg"
    std::string photoUpload; // http(s): an upload with nick and password; ftp://user:pass@host/dir/
    std::string packages;    // folder of the resource packages the options dialog downloads

    bool operator==(const ServiceAddresses&) const = default;
};

// "scheme://host[:port]" of an http, https or ftp address; nothing for anything else.
std::optional<std::string> OriginOf(std::string_view address);

// Every service on the server at `origin`.
ServiceAddresses AddressesOn(std::string_view origin);

// The addresses at start-up, before the configuration document: the home server is the origin of
// the statistics address (`ServerPath`), else the default one; the top ten and statistics
// services take their settings as they stand (empty settings leave them without an address).
ServiceAddresses StartAddresses(const Settings& settings);

} // namespace tarvo
