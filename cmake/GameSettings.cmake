# Build settings of the game. The desktop runner's --promo-server overrides the promotion
# server at run time.
set(FROSTA_PROMO_BASE_URL "https://www.quillorb.com" CACHE STRING
    "Promotion server: scheme and host the promotion documents are fetched from")
set(FROSTA_PRIVACY_URL "https://www.quillorb.com/privacy/" CACHE STRING
    "Privacy-policy page opened from the main menu's privacy modal")
set(FROSTA_APP_STORE_ID "com.quillorb.Frostaville" CACHE STRING
    "This app's store id, opened by the rate buttons")

target_compile_definitions(frostaville_game PRIVATE
  FROSTA_PROMO_BASE_URL="${FROSTA_PROMO_BASE_URL}"
  FROSTA_PRIVACY_URL="${FROSTA_PRIVACY_URL}"
  FROSTA_APP_STORE_ID="${FROSTA_APP_STORE_ID}")

# A loopback promotion server with the test fixtures, for watching the promotion flow by hand
# (make promo-server).
if(FROSTA_BUILD_TESTS)
  add_executable(promo_server tests/fixtures/promotion/serve_fixtures.cpp
                              tests/support/HttpTestServer.cpp)
  target_include_directories(promo_server PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(promo_server PRIVATE ${FROSTA_WARNINGS})
  target_compile_definitions(promo_server PRIVATE
    FROSTA_PROMO_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures/promotion")
  target_link_libraries(promo_server PRIVATE Threads::Threads)
endif()
