#pragma once

// Internal: every diagnostic record of a failed call folded into one EDBEngineError.

#include <QString>

#include "engine/odbc_api.h"

namespace engine::detail {

// The records of `handle` (and of the handles it belongs to, when given) as one text.
QString diagnosticText(SQLSMALLINT handleType, SQLHANDLE handle, SQLINTEGER* firstNative);

// Throws EDBEngineError for a failed call on `handle`; `context` is used only when
// the driver left no diagnostic record.
[[noreturn]] void raise(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle,
                        SQLSMALLINT ownerType = 0, SQLHANDLE owner = nullptr);

// Raises unless rc is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
inline void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, SQLSMALLINT ownerType = 0,
                  SQLHANDLE owner = nullptr) {
    if (!SQL_SUCCEEDED(rc)) raise(rc, handleType, handle, ownerType, owner);
}

}  // namespace engine::detail
