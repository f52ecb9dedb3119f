#pragma once
// What a row type supplies for its table: a default constructor, an int `Id`
// unique within the table, and a parser that fills the row from its fields,
// for example
//
//   struct DRSounds {
//       int Id = 0;
//       std::string AssetName;
//       bool ParseDataRow(framework::DataRowFields& f) {
//           return f.Require(4) && f.ReadInt(1, Id) && f.ReadText(2, AssetName);
//       }
//   };
#include <concepts>
#include <utility>

#include "framework/datatable/DataRowFields.h"

namespace framework {

template <class T>
concept DataRow = std::default_initializable<T> && std::copy_constructible<T> &&
                  requires(T row, const T& constRow, DataRowFields& fields) {
                      { row.ParseDataRow(fields) } -> std::same_as<bool>;
                      { constRow.Id } -> std::convertible_to<int>;
                  };

}  // namespace framework
