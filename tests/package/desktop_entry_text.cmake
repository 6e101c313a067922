# How the install writes the program's path into its desktop entry, for paths
# that need each of the Desktop Entry rules. Run with `cmake -P`; the expected
# values are bracket arguments, so they read exactly as they stand in the file.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DesktopEntryText.cmake)

set(failures 0)
function(expect name path try_exec exec)
    desktop_entry_string(actual_try_exec "${path}")
    desktop_entry_exec_program(actual_exec "${path}")
    if(NOT actual_try_exec STREQUAL try_exec)
        message(SEND_ERROR "${name}: TryExec=${actual_try_exec}, expected TryExec=${try_exec}")
    endif()
    if(NOT actual_exec STREQUAL exec)
        message(SEND_ERROR "${name}: Exec=${actual_exec}, expected Exec=${exec}")
    endif()
endfunction()

expect("plain" "/usr/bin/panelvue"
    [[/usr/bin/panelvue]]
    [[/usr/bin/panelvue]])
expect("blank" "/opt/comic books/bin/panelvue"
    [[/opt/comic books/bin/panelvue]]
    [["/opt/comic books/bin/panelvue"]])
# A backslash is escaped inside the quotes, then again as a string: four.
expect("backslash" "/opt/a\\b/bin/panelvue"
    [[/opt/a\\b/bin/panelvue]]
    [["/opt/a\\\\b/bin/panelvue"]])
expect("dollar, quote and backtick" "/opt/$x\"y`z/bin/panelvue"
    [[/opt/$x"y`z/bin/panelvue]]
    [["/opt/\\$x\\"y\\`z/bin/panelvue"]])
# Reserved, but not special inside double quotes: quoted, not backslashed.
expect("other reserved characters" "/opt/o'neil/<a>~|&;*?#()/bin/panelvue"
    [[/opt/o'neil/<a>~|&;*?#()/bin/panelvue]]
    [["/opt/o'neil/<a>~|&;*?#()/bin/panelvue"]])
# A field code's sign, not a reserved character: doubled, no quotes.
expect("percent" "/opt/100%/bin/panelvue"
    [[/opt/100%/bin/panelvue]]
    [[/opt/100%%/bin/panelvue]])
expect("tab and newline" "/opt/a\tb\nc/bin/panelvue"
    [[/opt/a\tb\nc/bin/panelvue]]
    [["/opt/a\tb\nc/bin/panelvue"]])
# Escaped as a string, but no reason for quotes.
expect("carriage return" "/opt/a\rb/bin/panelvue"
    [[/opt/a\rb/bin/panelvue]]
    [[/opt/a\rb/bin/panelvue]])
