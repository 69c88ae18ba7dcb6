#pragma once

// The grid's option sets, named as the form's stored layout names them.

#include <QFlags>

namespace grid {

enum GridOption : unsigned {
    dgEditing = 1u << 0,
    dgAlwaysShowEditor = 1u << 1,
    dgTitles = 1u << 2,
    dgIndicator = 1u << 3,
    dgColumnResize = 1u << 4,
    dgColLines = 1u << 5,
    dgRowLines = 1u << 6,
    dgTabs = 1u << 7,
    dgRowSelect = 1u << 8,
    dgAlwaysShowSelection = 1u << 9,
    dgConfirmDelete = 1u << 10,
    dgCancelOnExit = 1u << 11,
    dgWordWrap = 1u << 12,
    dgMultiSelect = 1u << 13,
};
Q_DECLARE_FLAGS(GridOptions, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptions)

enum MultiSelectOption : unsigned {
    msoAutoUnselect = 1u << 0,  // a plain left click leaves only the clicked row selected
    msoShiftSelect = 1u << 1,   // Shift+left selects the range from the anchor row
};
Q_DECLARE_FLAGS(MultiSelectOptions, MultiSelectOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(MultiSelectOptions)

enum class BorderStyle { bsNone, bsSingle };

}  // namespace grid
