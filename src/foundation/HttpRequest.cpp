/*
 * Turns a request's parts into the address and message that the HTTP client sends. The constructor
 * settles the method, `CreateUriBuilder` writes the query record as JSON and reads its members
 * back as name and value pairs, and `AsHttpRequestMessage` adds the body for POST. Records are
 * written anew on each call, not in the constructor.
 */
#include "foundation/HttpRequest.h"

#include "platform/http/HttpRequest.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

// Null becomes empty text, so the member still appears as "name="; booleans are capitalised and
// nested JSON goes in as its compact text.
std::string QueryText(const PlainValue& value) {
    return std::visit(
        [](const auto& item) -> std::string {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, std::monostate>) {
                return "";
            } else if constexpr (std::is_same_v<Item, bool>) {
                return item ? "True" : "False";
            } else if constexpr (std::is_same_v<Item, std::string>) {
                return item;
            } else if constexpr (std::is_same_v<Item, Json>) {
                return item.Dump();
            } else {
                return fmt::format("{}", item);
            }
        },
        value);
}

}  // namespace

HttpRequest::HttpRequest(std::string host, std::string path, RequestParts parts)
    : _host(std::move(host)),
      _path(std::move(path)),
      _method(parts.method.value_or(parts.body ? HTTPMethod::Post : HTTPMethod::Get)),
      _queries(std::move(parts.queries)),
      _body(std::move(parts.body)) {}

std::string HttpRequest::EncodeQueryValue(std::string_view value) {
    std::string encoded;
    encoded.reserve(value.size());
    // Unsigned, so that bytes above 0x7F format as two digits: "é b" gives "%c3%a9+b".
    for (const unsigned char c : value) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' ||
                           c == '(' || c == ')' || c == '*' || c == '-' || c == '.' || c == '_';
        if (plain) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += fmt::format("%{:02x}", c);
        }
    }
    return encoded;
}

std::string HttpRequest::CreateUriBuilder() const {
    std::string address = _host + _path;
    if (!_queries) {
        return address;
    }
    // Members keep their declaration order, which the JSON text preserves.
    const auto json = Json::Parse(_queries->Write());
    std::string query;
    // Members page 2 and word "a b" give "?page=2&word=a+b". Names go in unencoded, and a record
    // without members adds no "?".
    for (const auto& [name, node] : json.Root().Entries()) {
        if (!query.empty()) {
            query += '&';
        }
        query += name;
        query += '=';
        query += EncodeQueryValue(QueryText(ToPlainValue(node)));
    }
    if (!query.empty()) {
        address += '?';
        address += query;
    }
    return address;
}

Platform::HttpRequest HttpRequest::AsHttpRequestMessage() const {
    Platform::HttpRequest message;
    message.url = CreateUriBuilder();
    // A GET leaves the message's defaults and drops any body record; a POST without one sends
    // empty text under the JSON content type.
    if (_method == HTTPMethod::Post) {
        message.method = "POST";
        message.body = _body ? _body->Write() : std::string();
        message.contentType = "application/json; charset=utf-8";
    }
    return message;
}

}  // namespace Ulvane
