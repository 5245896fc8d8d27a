#pragma once

#include "bridge/channel_reference.h"
#include "bridge/invoke_request.h"
#include "support/result.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace studio::bridge {

// Converts one JSON value to an argument type. Failures carry the converter's message, in
// the form "invalid type: integer `5`, expected a string", which pages already know.
template <typename T> Result<T> from_json(const nlohmann::json& value);

// The converter's message for a value of the wrong type, for types read elsewhere.
Error invalid_type(const nlohmann::json& value, std::string_view expected);

// The types families may read.
template <> Result<nlohmann::json> from_json(const nlohmann::json& value);
template <> Result<std::string> from_json(const nlohmann::json& value);
template <> Result<bool> from_json(const nlohmann::json& value);
template <> Result<double> from_json(const nlohmann::json& value);
template <> Result<std::uint8_t> from_json(const nlohmann::json& value);
template <> Result<std::uint32_t> from_json(const nlohmann::json& value);
template <> Result<std::int32_t> from_json(const nlohmann::json& value);
template <> Result<std::vector<std::string>> from_json(const nlohmann::json& value);
template <> Result<std::vector<std::uint32_t>> from_json(const nlohmann::json& value);
template <> Result<Bytes> from_json(const nlohmann::json& value);
template <> Result<ChannelReference> from_json(const nlohmann::json& value);

} // namespace studio::bridge
