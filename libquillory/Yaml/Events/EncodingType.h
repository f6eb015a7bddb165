#pragma once

namespace Quillory::Yaml::Events {

// Values are libyaml's encodings.
enum class EncodingType {
  ANY_ENCODING = 0,
  UTF8_ENCODING = 1,
  UTF16LE_ENCODING = 2,
  UTF16BE_ENCODING = 3
};

}  // namespace Quillory::Yaml::Events
