# The pass-phrase of the stored files. Every build that must read files written by another
# uses the same value, so it is a setting with one default rather than a text in the code.
# 25 characters: capital letters and punctuation. Quotes, backslashes, semicolons, "#" and
# "$" are refused: they would need escaping on the way to the compiler.
set(RY_STORAGE_PASSPHRASE "RAGDOLL-YARD.SAVE!KEY:ONE" CACHE STRING "Pass-phrase of the stored data files (25 capital letters and punctuation)")
mark_as_advanced(RY_STORAGE_PASSPHRASE)

if(NOT RY_STORAGE_PASSPHRASE MATCHES "^[A-Z!%&'()*+,./:<=>?@^_{|}~[-]+$")
  message(FATAL_ERROR "RY_STORAGE_PASSPHRASE must be capital letters and punctuation (no quotes, backslash, ';', '#' or '$')")
endif()
string(LENGTH "${RY_STORAGE_PASSPHRASE}" _ry_phrase_length)
if(NOT _ry_phrase_length EQUAL 25)
  message(FATAL_ERROR "RY_STORAGE_PASSPHRASE must have 25 characters, not ${_ry_phrase_length}")
endif()

# ry_storage_passphrase(TARGET SCOPE): the pass-phrase as a compile definition of TARGET,
# PRIVATE for the storage library (nothing that links it sees the value).
function(ry_storage_passphrase target scope)
  target_compile_definitions(${target} ${scope} "RY_STORAGE_PASSPHRASE=\"${RY_STORAGE_PASSPHRASE}\"")
endfunction()
