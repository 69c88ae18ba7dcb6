#pragma once

// Internal: an ODBC handle freed when it goes out of scope.

#include "engine/odbc_api.h"

namespace engine::detail {

class Handle {
public:
    // Allocates a handle of `type` under `parent`; throws EDBEngineError on failure.
    Handle(SQLSMALLINT type, SQLHANDLE parent);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

}  // namespace engine::detail
