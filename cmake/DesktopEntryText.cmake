# How a path is written into a desktop entry, by the Desktop Entry rules.
# Included by the install-time script that writes the program's entry.

# A string value: a backslash, newline, tab or carriage return is written as
# an escape. The backslash goes first, so that the escapes made after it are
# not escaped again.
function(desktop_entry_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A program path as the first word of an Exec value, ready to be written after
# `Exec=`. A path holding a blank or a character the Exec rules reserve is
# double-quoted, with the four characters that stay special inside quotes
# backslashed; `%` starts a field code, so a literal one is doubled. Then the
# whole goes through the string escaping, so a backslash of the quoting
# reaches the file as two.
function(desktop_entry_exec_program out path)
    string(REPLACE "%" "%%" word "${path}")
    set(reserved " \t\n\"'\\><~|&;$*?#()`")
    string(LENGTH "${reserved}" reserved_count)
    math(EXPR last "${reserved_count} - 1")
    set(needs_quotes FALSE)
    foreach(index RANGE ${last})
        string(SUBSTRING "${reserved}" ${index} 1 character)
        string(FIND "${word}" "${character}" found)
        if(NOT found EQUAL -1)
            set(needs_quotes TRUE)
            break()
        endif()
    endforeach()
    if(needs_quotes)
        string(REPLACE "\\" "\\\\" word "${word}")
        string(REPLACE "\"" "\\\"" word "${word}")
        string(REPLACE "`" "\\`" word "${word}")
        string(REPLACE "$" "\\$" word "${word}")
        set(word "\"${word}\"")
    endif()
    desktop_entry_string(word "${word}")
    set(${out} "${word}" PARENT_SCOPE)
endfunction()
