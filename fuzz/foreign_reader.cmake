# foreign_reader_fuzz(<kind>): the fuzz target <kind>_reader of one foreign
# model reader (its harness <kind>_reader_fuzz.cpp beside the caller), and
# its seed writer.
function(foreign_reader_fuzz kind)
  pecklon_fuzz_target(${kind}_reader
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${kind}_reader_fuzz.cpp ${CMAKE_SOURCE_DIR}/tests/models/store_check.cpp
    LIBS fuzzlib_models)
  pecklon_fuzz_corpus(${kind}_reader
    SOURCES ${CMAKE_SOURCE_DIR}/fuzz/make_foreign_corpus.cpp ${CMAKE_SOURCE_DIR}/tests/models/foreign_files.cpp
    LIBS varnix_models)
  target_compile_definitions(make_${kind}_reader_corpus PRIVATE FOREIGN_KIND="${kind}")
endfunction()
