#pragma once

namespace ostrevel {

// Tabs advance to the next multiple of this many columns, in plain and rich text alike.
inline constexpr int kTabColumns = 8;

} // namespace ostrevel
