Qi = 0
i = 0
while true do i = i + 1 print('flood', i) end
