# The tests' precompiled header: the project's own plus QtTest, which brings
# the whole of QtCore with it and would otherwise be read again by every test
# source. It is built with every Qt module a test links, because QtTest's
# headers read those modules' macros, and a precompiled header used with
# other macro values is silently ignored.
add_library(orvane_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
target_link_libraries(orvane_test_pch PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Sql
                      Qt5::Xml Qt5::Test)
target_precompile_headers(orvane_test_pch PRIVATE ${CMAKE_CURRENT_LIST_DIR}/pch.h <QtTest>)

function(orvane_use_test_pch target)
    target_link_libraries(${target} PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Sql
                          Qt5::Xml Qt5::Test)
    target_precompile_headers(${target} REUSE_FROM orvane_test_pch)
endfunction()
